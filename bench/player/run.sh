#!/usr/bin/env bash
# Compares the media player control's CPU time and peak memory with mpv's, on a 20-second
# 1280x720 H.264 clip with sound, each shown in a 1280x720 window on its own X server (Xvfb)
# with no sound device (silent output for all). Then times the control's opening of a file, from
# the write of FileName to OnNewStream, for that clip, a small one and a MIDI song
# (player_open_bench). Prints figures; asserts nothing.
#
#   bench/player/run.sh [BUILD_DIR]     (default: build; player_bench and player_open_bench must
#                                        be built there)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../../build}" && pwd)
bench=$build/bin/player_bench
open_bench=$build/bin/player_open_bench
for b in "$bench" "$open_bench"; do
  [ -x "$b" ] || { echo "run.sh: $b is not built (cmake --build $build --target $(basename "$b"))" >&2; exit 1; }
done

if [ -z "${ORB_BENCH_UNDER_XVFB:-}" ]; then
  ORB_BENCH_UNDER_XVFB=1 exec xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" "$0" "$build"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
clip=$work/clip-720p.mp4
ffmpeg -hide_banner -loglevel error -y \
  -f lavfi -i "testsrc2=s=1280x720:r=30:d=20" -f lavfi -i "sine=f=440:d=20" \
  -c:v libx264 -preset medium -pix_fmt yuv420p -c:a aac -b:a 128k -shortest "$clip"

mpv_args=(--no-config --no-terminal --ao=null --hwdec=no --geometry=1280x720 --autofit=1280x720)

# measure NAME COMMAND...: runs it under /usr/bin/time and keeps "NAME cpu-seconds peak-kB".
results=()
measure() {
  local name=$1; shift
  local report=$work/time.txt
  if ! /usr/bin/time -v -o "$report" "$@" >"$work/out.txt" 2>"$work/err.txt"; then
    echo "run.sh: $name failed:" >&2; tail -5 "$work/err.txt" >&2
    [ "$name" = "mpv--vo=gpu" ] && echo "run.sh: mpv --vo=gpu needs Mesa's EGL and drivers here (libegl-mesa0, libgl1-mesa-dri)" >&2
    results+=("$name - -"); return
  fi
  local user sys rss
  user=$(awk -F': ' '/User time/ {print $2}' "$report")
  sys=$(awk -F': ' '/System time/ {print $2}' "$report")
  rss=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$report")
  results+=("$name $(awk -v u="$user" -v s="$sys" 'BEGIN {printf "%.2f", u + s}') $rss")
  grep -h "painted" "$work/err.txt" | sed "s/^/$name: /" >&2 || true
}

measure "xMediaPlayer" env QT_QPA_PLATFORM=xcb "$bench" "$clip"
measure "mpv--vo=x11" mpv --vo=x11 "${mpv_args[@]}" "$clip"
# mpv's own probing passes over a software OpenGL (no GPU here: Mesa's llvmpipe); naming the
# context makes it take it.
measure "mpv--vo=gpu" mpv --vo=gpu --gpu-context=x11egl "${mpv_args[@]}" "$clip"

base_cpu=$(echo "${results[1]}" | awk '{print $2}')
base_rss=$(echo "${results[1]}" | awk '{print $3}')
echo
echo "20 s of 1280x720 H.264 at 30 frames/s in a 1280x720 window (Xvfb, silent audio output)"
printf '%-16s %12s %14s %10s %10s\n' "player" "CPU s" "peak RSS MB" "CPU ×" "RSS ×"
for line in "${results[@]}"; do
  read -r name cpu rss <<<"$line"
  if [ "$cpu" = "-" ]; then printf '%-16s %12s\n' "${name//--/ --}" "failed"; continue; fi
  awk -v n="${name//--/ --}" -v c="$cpu" -v r="$rss" -v bc="$base_cpu" -v br="$base_rss" 'BEGIN {
    printf "%-16s %12.2f %14.1f %10.2f %10.2f\n", n, c, r / 1024, (bc > 0 ? c / bc : 0), (br > 0 ? r / br : 0) }'
done
echo "(× is against mpv --vo=x11; targets for xMediaPlayer: CPU ≤ 1.1×, memory ≤ 1.2×)"

# Opening: the 720p clip, a 5-second 320x240 clip, and a 2-second MIDI song (one note).
small=$work/clip-240p.mp4
song=$work/song.mid
ffmpeg -hide_banner -loglevel error -y \
  -f lavfi -i "testsrc2=s=320x240:r=25:d=5" -f lavfi -i "sine=f=440:d=5" \
  -c:v libx264 -pix_fmt yuv420p -c:a aac -shortest "$small"
printf 'MThd\x00\x00\x00\x06\x00\x00\x00\x01\x00\x60MTrk\x00\x00\x00\x10''\x00\xc0\x00\x00\x90\x3c\x64\x83\x00\x80\x3c\x00\x00\xff\x2f\x00' >"$song"
echo
QT_QPA_PLATFORM=xcb "$open_bench" "$clip" "$small" "$song" 2>/dev/null
