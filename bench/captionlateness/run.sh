#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# How late captions come on screen, in orba, orbik and mpv (--vo=x11, its subtitles drawn into
# the picture). A 40 s clip at 50 frames/s carrying its frame number (make_clip.sh) plays with 33
# captions at irregular times (21 of them 370 ms apart); caption_probe reads the whole screen
# every 5 ms (each read takes a few ms: see its "every" figure) and gives, per run, the median,
# 90th percentile and maximum of each caption's lateness after the first screen read showing its
# due frame, and the captions never shown. Each run has an X server of its own (Xvfb 1024x768,
# no window manager, the pointer parked in the corner away from orbik's edge zone).
#
#   bench/captionlateness/run.sh [BUILD_DIR] [PLAYER...]
# PLAYER: orba, orbik (from BUILD_DIR/bin), mpv, or a path to another build's orba or orbik
# (e.g. one of an older commit, for a before-and-after). Default: orba orbik mpv.
#   ORB_BENCH_RUNS=N   runs per player (default 3)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-build}" && pwd); shift || true
players=("$@")
[ ${#players[@]} -gt 0 ] || players=(orba orbik mpv)
runs=${ORB_BENCH_RUNS:-3}
probe=$build/bin/caption_probe
[ -x "$probe" ] || { echo "run.sh: $probe is not built" >&2; exit 1; }
for tool in mpv ffmpeg Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "run.sh: $tool is missing" >&2; exit 1; }
done
work=$(mktemp -d)
xserver=
trap '[ -n "$xserver" ] && kill "$xserver" 2>/dev/null; rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
mkdir -p "$build/bench-clips"
clip_source=$build/bench-clips/lateness.avi
"$here/make_clip.sh" "$clip_source"

# The captions: 3 irregular, 21 at 370 ms, 9 irregular; each text different.
due=(2000 3130 4770)
for i in $(seq 0 20); do due+=($((6000 + 370 * i))); done
due+=(15210 16050 18330 19990 21470 23520 25110 27380 29640)
printf '%s\n' "${due[@]}" >"$work/due"
media=$work/media; mkdir -p "$media"
cp "$clip_source" "$media/clip.avi"
{
  printf '<SAMI>\n<BODY>\n'
  for i in "${!due[@]}"; do printf '<SYNC Start=%d><P Class=KRCC>자막 %d번 caption %d\n' "${due[i]}" $((i + 1)) $((i + 1)); done
  printf '</BODY>\n</SAMI>\n'
} >"$media/clip.smi"

# Each program of ours runs from a copy in a folder of its own (it keeps NAME.INI beside itself).
prepare() {
  local path=$1 name folder
  name=$(basename "$path")
  folder=$work/run-$RANDOM
  mkdir -p "$folder"; cp "$path" "$folder/"
  if [ -d "$(dirname "$path")/${name}_skins" ]; then cp -r "$(dirname "$path")/${name}_skins" "$folder/"; fi
  echo "$folder/$name"
}

run_once() {
  local player=$1 cmd
  case $player in
    mpv) cmd=(mpv --no-config --no-terminal --vo=x11 --hwdec=no --ao=null --osd-level=0
              --geometry=800x450+0+0 "--sub-file=$media/clip.smi" "$media/clip.avi") ;;
    orba|orbik) cmd=(env QT_QPA_PLATFORM=xcb "$(prepare "$build/bin/$player")" --new-instance "$media/clip.avi") ;;
    *) cmd=(env QT_QPA_PLATFORM=xcb "$(prepare "$player")" --new-instance "$media/clip.avi") ;;
  esac
  local fifo=$work/display
  rm -f "$fifo"; mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$fifo" 2>>"$work/xvfb.log" &
  xserver=$!
  local display; read -r display <"$fifo"
  export DISPLAY=:$display
  xdotool mousemove 1023 767
  "$probe" "$work/due" 34 -- "${cmd[@]}" 2>>"$work/captions.log" || true
  kill "$xserver"; wait "$xserver" 2>/dev/null || true
  xserver=
}

echo "run.sh: ${#players[@]} players, $runs runs each; load: $(cut -d' ' -f1-3 /proc/loadavg)" >&2
for player in "${players[@]}"; do
  for ((run = 0; run < runs; ++run)); do
    printf '%-40s %s\n' "$player" "$(run_once "$player")"
  done
done
echo "run.sh: load after: $(cut -d' ' -f1-3 /proc/loadavg)" >&2
[ -n "${ORB_BENCH_KEEP_LOG:-}" ] && cp "$work/captions.log" "$ORB_BENCH_KEEP_LOG"
exit 0
