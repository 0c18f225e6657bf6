#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# orbik's figures, against mpv --vo=x11 where there is one to compare with:
#   1. bench/orba/run.sh with orbik in orba's place: CPU seconds (orbik's and its X server's),
#      peak memory, first window and first frame for the 20 s 720p clip in orbik's design video
#      window (mpv's window the size of orbik's video area, 783x511) and full screen (orbik
#      started in it; mpv's window 1920x1080), and the idle case (no file: first window, first
#      paint, resident memory);
#   2. CPU seconds over 10 s with the logo shown (nothing open) and with the clip paused;
#   3. one reveal or hide of the bars on a pointer move (bars_bench).
#
#   bench/orbik/run.sh [BUILD_DIR]     (default: build; orbik, play_probe and orbik_bars_bench
#                                       built there)
#   ORB_BENCH_RUNS=N                   runs of each player in part 1 (default 5)
#   ORB_BENCH_CASES="720p idle"        part 1's cases (default 720p 720p-max idle)
#   ORB_BENCH_PLAYERS="orbik mpv-x11"  part 1's players (default also mpv-orba)
#   ORB_BENCH_IDLE_SECONDS=S           part 2's span (default 10)
# Prints figures; asserts nothing.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../../build}" && pwd)
seconds=${ORB_BENCH_IDLE_SECONDS:-10}
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "run.sh: $tool is missing (scripts/packages.sh lists its package)" >&2; exit 1; }
done
for binary in orbik orbik_bars_bench; do
  [ -x "$build/bin/$binary" ] || { echo "run.sh: $build/bin/$binary is not built" >&2; exit 1; }
done

echo "== orbik against mpv --vo=x11"
ORB_BENCH_PLAYERS="${ORB_BENCH_PLAYERS:-orbik mpv-x11 mpv-orba}" ORB_BENCH_CASES="${ORB_BENCH_CASES:-720p 720p-max idle}" \
  ORB_BENCH_MPV_SIZE=783x511 ORB_BENCH_MAX_MPV_SIZE=1920x1080 \
  "$here/../orba/run.sh" "$build"

work=$(mktemp -d)
xserver=
trap '[ -n "$xserver" ] && kill "$xserver" 2>/dev/null; rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
clips=${ORB_BENCH_CLIPS:-$build/bench-clips}
"$here/../orba/make_clips.sh" "$clips"

# An X server of our own for parts 2 and 3.
fifo=$work/display; mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$fifo" 2>>"$work/xvfb.log" &
xserver=$!
read -r display <"$fifo"
export DISPLAY=:$display QT_QPA_PLATFORM=xcb

# cpu_seconds PID: user + system CPU time of the process so far.
cpu_seconds() {
  awk -v hz="$(getconf CLK_TCK)" '{ sub(/^.*\) /, ""); printf "%.3f\n", ($12 + $13) / hz }' "/proc/$1/stat"
}
# idle_cpu WHAT ARGS...: orbik from a folder of its own, settled for 3 s, then its CPU time over
# the span; the ARGS are run with xdotool after it settled (to pause the clip).
idle_cpu() {
  local what=$1; shift
  rm -rf "$work/orbik"; mkdir -p "$work/orbik"
  cp "$build/bin/orbik" "$work/orbik/"; cp -r "$build/bin/orbik_skins" "$work/orbik/"
  printf '[Form]\nTop=50\nLeft=50\nInitMax=0\n' >"$work/orbik/orbik.INI"
  local files=()
  [ "$what" = paused ] && files=("$clips/720p.avi")
  "$work/orbik/orbik" "${files[@]}" >>"$work/orbik.log" 2>&1 &
  local pid=$!
  sleep 3
  # A click on the video pauses the playing clip.
  [ "$what" = paused ] && xdotool mousemove 450 300 click 1 && sleep 1
  local before after
  before=$(cpu_seconds "$pid")
  sleep "$seconds"
  after=$(cpu_seconds "$pid")
  kill "$pid"; wait "$pid" 2>/dev/null || true
  echo "  $what: $(awk -v a="$after" -v b="$before" 'BEGIN { printf "%.3f", a - b }') CPU s in $seconds s"
}
echo
echo "== orbik waiting (CPU seconds over $seconds s)"
idle_cpu logo
idle_cpu paused

echo
echo "== one reveal or hide of the bars"
"$build/bin/orbik_bars_bench" 200
