#!/usr/bin/env bash
# orba against mpv on a 20-second 1280x720 H.264 clip with sound (AVI), each player on the same
# X server (Xvfb, no window manager, no sound device: silent output for all), with the same kind
# of video output: pictures put into an X window by the CPU (mpv --vo=x11), or drawn by OpenGL
# (mpv --vo=gpu; here Mesa's software OpenGL, as there is no GPU).
#
# For each player it prints:
#   - CPU seconds (user + system) and peak memory (maximum resident set) of one play of the
#     clip, from /usr/bin/time -v. mpv ends at the clip's end by itself. orba keeps its window
#     and, at the end, plays its play list again from the top (the clip is its one entry), so it
#     is sent SIGTERM 0.1 s before the clip's end, counted from its first frame.
#   - the time from launch to its first mapped window and to the first video frame in it, as
#     startup_probe sees them from outside (X server polled every 5 ms): the median of several
#     launches, after one launch of each player that is not counted (it fills the disk cache).
#     The lines under the table also give each launch's time to the window's first paint.
# The mpv window is given the size of orba's video panel (577x403 in its design size), so that
# both scale the video to the same picture. orba runs from a copy of the program in an empty
# folder, so it starts with no settings file and no old play list (it keeps orba.INI beside
# itself), and plays the clip named on its command line at once.
# Ratios are against the best mpv figure of the column. Prints figures; asserts nothing.
#
#   bench/orba/run.sh [BUILD_DIR]   (default: build; orba and startup_probe must be built there)
#   ORB_BENCH_LAUNCHES=N            launches for the start-up medians (default 9)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../../build}" && pwd)
orba=$build/bin/orba
probe=$build/bin/startup_probe
for b in "$orba" "$probe"; do
  [ -x "$b" ] || { echo "run.sh: $b is not built (cmake --build $build --target $(basename "$b"))" >&2; exit 1; }
done
for tool in mpv ffmpeg xvfb-run /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "run.sh: $tool is missing (scripts/packages.sh lists its package)" >&2; exit 1; }
done

if [ -z "${ORB_BENCH_UNDER_XVFB:-}" ]; then
  ORB_BENCH_UNDER_XVFB=1 exec xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" "$0" "$build"
fi
launches=${ORB_BENCH_LAUNCHES:-9}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

# Every frame carries a magenta band across the middle: startup_probe's sign that video shows.
seconds=20
clip=$work/clip-720p.avi
ffmpeg -hide_banner -loglevel error -y \
  -f lavfi -i "testsrc2=s=1280x720:r=30:d=$seconds,drawbox=x=0:y=ih*7/16:w=iw:h=ih/8:color=0xFF00FF:t=fill" \
  -f lavfi -i "sine=f=440:d=$seconds" \
  -c:v libx264 -preset medium -pix_fmt yuv420p -c:a aac -b:a 128k -shortest "$clip"

mkdir "$work/orba"
cp "$orba" "$work/orba/orba"

mpv_args=(--no-config --no-terminal --ao=null --hwdec=no --geometry=577x403)
players=(orba "mpv --vo=x11" "mpv --vo=gpu")
# player_command NAME: sets cmd to the command line that plays the clip in player NAME.
player_command() {
  case $1 in
    orba) cmd=(env QT_QPA_PLATFORM=xcb "$work/orba/orba" "$clip") ;;
    "mpv --vo=x11") cmd=(mpv --vo=x11 "${mpv_args[@]}" "$clip") ;;
    # mpv's own probing passes over a software OpenGL; naming the context makes it take it.
    "mpv --vo=gpu") cmd=(mpv --vo=gpu --gpu-context=x11egl "${mpv_args[@]}" "$clip") ;;
  esac
}

# probe_once NAME END_AFTER [WRAPPER...]: one launch of NAME under startup_probe, ended
# END_AFTER seconds after its first frame if still running; prints the probe's line
# ("window S paint S frame S size WxH status X").
probe_once() {
  local name=$1 end_after=$2 cmd; shift 2
  player_command "$name"
  rm -f "$work/orba/orba.INI"
  "$probe" --end-after "$end_after" -- "$@" "${cmd[@]}" 2>>"$work/players.log" || true
}

field() { awk -v key="$1" '{ for (i = 1; i < NF; ++i) if ($i == key) print $(i + 1) }'; }
median() {
  tr ' ' '\n' | grep -v -e '^-$' -e '^$' | sort -g | awk '{ v[NR] = $1 }
    END { if (NR == 0) print "-"; else if (NR % 2) print v[(NR + 1) / 2]; else printf "%.3f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

echo "Start-up: one uncounted launch of each player, then $launches launches each, in turns" >&2
for name in "${players[@]}"; do probe_once "$name" 0.5 >/dev/null; done
declare -A windows paints frames cpu rss
for ((i = 0; i < launches; ++i)); do
  for name in "${players[@]}"; do
    line=$(probe_once "$name" 0.5)
    windows[$name]+="$(echo "$line" | field window) "
    paints[$name]+="$(echo "$line" | field paint) "
    frames[$name]+="$(echo "$line" | field frame) "
  done
done

echo "Whole play: each player once under /usr/bin/time -v" >&2
for name in "${players[@]}"; do
  report=$work/time.txt
  rm -f "$report"
  if [ "$name" = orba ]; then end_after=$(awk -v s="$seconds" 'BEGIN { print s - 0.1 }')
  else end_after=$((seconds + 30)); fi  # only for an mpv that is stuck: it ends by itself
  line=$(probe_once "$name" "$end_after" /usr/bin/time -v -o "$report")
  if [ ! -s "$report" ] || [ "$(echo "$line" | field frame)" = "-" ]; then
    echo "run.sh: $name did not play the clip: $line" >&2
    tail -5 "$work/players.log" >&2
    [ "$name" = "mpv --vo=gpu" ] && echo "run.sh: mpv --vo=gpu needs Mesa's EGL and drivers here (libegl-mesa0, libgl1-mesa-dri)" >&2
    cpu[$name]=-; rss[$name]=-; continue
  fi
  cpu[$name]=$(awk -F': ' '/User time/ { u = $2 } /System time/ { s = $2 } END { printf "%.2f", u + s }' "$report")
  rss[$name]=$(awk -F': ' '/Maximum resident set size/ { printf "%.1f", $2 / 1024 }' "$report")
done

declare -A figure
for name in "${players[@]}"; do
  figure[$name]="${cpu[$name]} ${rss[$name]} $(echo "${windows[$name]}" | median) $(echo "${frames[$name]}" | median)"
done
best=$(for name in "mpv --vo=x11" "mpv --vo=gpu"; do echo "${figure[$name]}"; done | awk '
  { for (i = 1; i <= 4; ++i) if ($i != "-" && (b[i] == "" || $i + 0 < b[i] + 0)) b[i] = $i }
  END { for (i = 1; i <= 4; ++i) printf "%s ", (b[i] == "" ? "-" : b[i]) }')

echo
echo "$seconds s of 1280x720 H.264 at 30 frames/s, video shown in 577x403 (Xvfb, silent audio output)"
echo "first window, first frame: seconds from launch, median of $launches launches"
printf '%-14s %8s %9s %13s %12s %7s %6s %8s %7s\n' player "CPU s" "peak MB" "first window" "first frame" \
  "CPU ×" "MB ×" "window ×" "frame ×"
for name in "${players[@]}"; do
  echo "$name|${figure[$name]}|$best"
done | awk -F'|' '{
  split($2, f, " "); split($3, b, " ")
  printf "%-14s %8s %9s %13s %12s", $1, f[1], f[2], f[3], f[4]
  split("7 6 8 7", width, " ")
  for (i = 1; i <= 4; ++i) {
    if (f[i] == "-" || b[i] == "-" || b[i] + 0 == 0) printf " %*s", width[i], "-"
    else printf " %*.2f", width[i], f[i] / b[i]
  }
  printf "\n" }'
echo "(× against the best mpv figure of the column; targets for orba: CPU ≤ 1.1×, memory ≤ 1.2×,"
echo " first window within 0.16 s of launch, first frame within 0.5 s)"
echo
echo "each launch, seconds from launch (window, first paint, first frame):"
for name in "${players[@]}"; do
  read -ra w <<<"${windows[$name]}"; read -ra p <<<"${paints[$name]}"; read -ra f <<<"${frames[$name]}"
  row=""
  for ((i = 0; i < ${#w[@]}; ++i)); do row+=" ${w[i]}/${p[i]}/${f[i]}"; done
  echo "  $name:$row"
  echo "    first paint median $(echo "${paints[$name]}" | median)"
done
