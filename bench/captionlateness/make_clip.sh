#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the lateness clip FILE (kept when it is there): 40 s, 800x450 at 50 frames/s, H.264 with
# a tone, in AVI. Every frame carries its number in 16 cells along the top sixteenth of the
# picture (cell i < 12 white when bit i of the number is set, cell 14 black, cell 15 white), a
# magenta band in the next sixteenth, and a flat dark blue below, where only captions are white
# (caption_probe reads them).
#
#   bench/captionlateness/make_clip.sh FILE
set -euo pipefail
out=$1
[ -s "$out" ] && exit 0
seconds=40
graph="color=c=0x183050:s=800x450:r=50:d=$seconds"
graph+=",drawbox=x=0:y=ih/16:w=iw:h=ih/16:color=0xFF00FF:t=fill"
graph+=",drawbox=x=0:y=0:w=iw:h=ih/16:color=black:t=fill"
for bit in $(seq 0 11); do
  graph+=",drawbox=x=iw*$bit/16:y=0:w=iw/16:h=ih/16:color=white:t=fill:enable='mod(floor(n/$((1 << bit))),2)'"
done
graph+=",drawbox=x=iw*15/16:y=0:w=iw/16:h=ih/16:color=white:t=fill"
ffmpeg -hide_banner -loglevel error -y -f lavfi -i "$graph" -f lavfi -i "sine=f=440:d=$seconds" \
  -c:v libx264 -preset fast -pix_fmt yuv420p -g 50 -c:a aac -b:a 96k -f avi -shortest "$out.part"
mv "$out.part" "$out"
