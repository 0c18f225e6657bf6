#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the screenshots the AppStream files show: orba and orbik playing a captioned film, each
# on an X server of its own (Xvfb, with openbox), grabbed from the screen as the user sees it.
#   data/screenshots/make.sh [BUILD_DIR]      (default: build; orba and orbik built there)
# Writes data/screenshots/orba.png and orbik.png. Needs ffmpeg, Xvfb, openbox, xdotool,
# ImageMagick (scripts/packages.sh lists them).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../../build}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The film: a slow zoom into the Mandelbrot set, with a tone; its captions in Korean, in UTF-8.
mkdir "$work/영화"
ffmpeg -hide_banner -loglevel error -y -f lavfi -i "mandelbrot=s=960x540:r=25:end_scale=0.2" \
  -f lavfi -i "sine=f=330" -t 20 -c:v libx264 -preset veryfast -pix_fmt yuv420p -c:a aac \
  "$work/영화/별빛 여행.mp4"
cat >"$work/영화/별빛 여행.smi" <<'SMI'
<SAMI>
<HEAD><TITLE>별빛 여행</TITLE></HEAD>
<BODY>
<SYNC Start=500><P Class=KRCC>끝없이 펼쳐진 별빛 사이로<br>우리는 천천히 나아갔다
<SYNC Start=19000><P Class=KRCC>&nbsp;
</BODY>
</SAMI>
SMI

# shoot PROGRAM SETUP...: runs PROGRAM from a folder of its own (its settings beside it) on a
# fresh display, lets the film play for a few seconds, runs SETUP (xdotool commands) and grabs
# the screen, cut to the program's windows.
shoot() {
  local program=$1; shift
  mkdir -p "$work/$program"
  cp "$build/bin/$program" "$work/$program/"
  [ -d "$build/bin/${program}_skins" ] && cp -r "$build/bin/${program}_skins" "$work/$program/"
  printf '[Form]\nTop=40\nLeft=40\nInitMax=0\n' >"$work/$program/$program.INI"
  xvfb-run -a -s "-screen 0 1280x800x24 -nolisten tcp" bash -c '
    set -e
    openbox >/dev/null 2>&1 & wm=$!
    for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break; sleep 0.05; done
    xsetroot -solid "#3a4250" 2>/dev/null || true
    LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb "$1/$2/$2" --new-instance "$1/영화/별빛 여행.mp4" >/dev/null 2>&1 & player=$!
    sleep 6
    shift 2
    for step in "$@"; do eval "$step"; sleep 1; done
    import -window root "$0"
    kill $player; wait $player 2>/dev/null || true
    kill $wm' "$work/$program-screen.png" "$work" "$program" "$@"
  # The program's windows and a margin of the desktop around them.
  convert "$work/$program-screen.png" -fuzz 2% -trim +repage -bordercolor "#3a4250" -border 16 \
    -strip "$here/$program.png"
  echo "$here/$program.png: $(identify -format '%wx%h' "$here/$program.png")"
}

# orba: its window as it opens, the film playing with its caption.
shoot orba
# orbik: the pointer near the video's bottom edge brings up the control bar over the film. The
# video window is the largest of orbik's windows.
cat >"$work/to-bottom-edge.sh" <<'POINTER'
best=0
for window in $(xdotool search --onlyvisible --class orbik); do
  eval "$(xdotool getwindowgeometry --shell "$window")"
  if [ $((WIDTH * HEIGHT)) -gt $best ]; then best=$((WIDTH * HEIGHT)); x=$((X + WIDTH / 2)); y=$((Y + HEIGHT - 8)); fi
done
xdotool mousemove "$x" "$y"
POINTER
shoot orbik "bash '$work/to-bottom-edge.sh'"
