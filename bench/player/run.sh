#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Times the media player control's opening of a file, from the write of FileName to OnNewStream,
# for a 20-second 720p H.264 clip, a small clip and a MIDI song (player_open_bench), under its own
# X server (Xvfb). What playing costs against mpv (CPU, memory, dropped frames) is measured on the
# whole program: bench/orba/run.sh. Prints figures; asserts nothing.
#
#   bench/player/run.sh [BUILD_DIR]     (default: build; player_open_bench must be built there)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../../build}" && pwd)
open_bench=$build/bin/player_open_bench
[ -x "$open_bench" ] || { echo "run.sh: $open_bench is not built (cmake --build $build --target player_open_bench)" >&2; exit 1; }

if [ -z "${ORB_BENCH_UNDER_XVFB:-}" ]; then
  ORB_BENCH_UNDER_XVFB=1 exec xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" "$0" "$build"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
clip=$work/clip-720p.mp4
small=$work/clip-240p.mp4
song=$work/song.mid
ffmpeg -hide_banner -loglevel error -y \
  -f lavfi -i "testsrc2=s=1280x720:r=30:d=20" -f lavfi -i "sine=f=440:d=20" \
  -c:v libx264 -preset medium -pix_fmt yuv420p -c:a aac -b:a 128k -shortest "$clip"
ffmpeg -hide_banner -loglevel error -y \
  -f lavfi -i "testsrc2=s=320x240:r=25:d=5" -f lavfi -i "sine=f=440:d=5" \
  -c:v libx264 -pix_fmt yuv420p -c:a aac -shortest "$small"
printf 'MThd\x00\x00\x00\x06\x00\x00\x00\x01\x00\x60MTrk\x00\x00\x00\x10''\x00\xc0\x00\x00\x90\x3c\x64\x83\x00\x80\x3c\x00\x00\xff\x2f\x00' >"$song"
QT_QPA_PLATFORM=xcb "$open_bench" "$clip" "$small" "$song" 2>/dev/null
