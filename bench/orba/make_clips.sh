#!/usr/bin/env bash
# Makes the benchmark clips in FOLDER (those already there are kept): 20 seconds each, with sound.
# Every frame carries a magenta band across rows 7/16..9/16 of its height (the players' sign
# that video shows) and, in rows 10/16..11/16, its frame number in 16 cells across the width:
# cell i (i < 12) white when bit i of the number is set, cell 14 always black, cell 15 always
# white, the rest black (play_probe reads them).
#
#   bench/orba/make_clips.sh FOLDER [CLIP...]
# Clips (default: all), as "name size rate codec":
#   720p.avi   1280x720  30/s H.264 + AAC in AVI
#   1080p.avi  1920x1080 30/s H.264 + AAC in AVI
#   vcd.DAT    640x480   25/s MPEG-1 + MP2 in an MPEG programme stream, named as a video CD's file
#   720p.wmv   1280x720  30/s Windows Media Video 8 + Audio 2 in ASF
# Prints nothing when all are there.
set -euo pipefail
folder=$1; shift
mkdir -p "$folder"
seconds=20
clips=("$@")
[ ${#clips[@]} -gt 0 ] || clips=(720p.avi 1080p.avi vcd.DAT 720p.wmv)

# picture SIZE RATE: the filter graph of the clip's picture.
picture() {
  local graph="testsrc2=s=$1:r=$2:d=$seconds"
  graph+=",drawbox=x=0:y=ih*7/16:w=iw:h=ih/8:color=0xFF00FF:t=fill"
  graph+=",drawbox=x=0:y=ih*10/16:w=iw:h=ih/16:color=black:t=fill"
  local bit
  for bit in $(seq 0 11); do
    graph+=",drawbox=x=iw*$bit/16:y=ih*10/16:w=iw/16:h=ih/16:color=white:t=fill:enable='mod(floor(n/$((1 << bit))),2)'"
  done
  graph+=",drawbox=x=iw*15/16:y=ih*10/16:w=iw/16:h=ih/16:color=white:t=fill"
  echo "$graph"
}

for clip in "${clips[@]}"; do
  out=$folder/$clip
  [ -s "$out" ] && continue
  case $clip in
    720p.avi)  size=1280x720;  rate=30; codec=(-c:v libx264 -preset medium -pix_fmt yuv420p -c:a aac -b:a 128k -f avi) ;;
    1080p.avi) size=1920x1080; rate=30; codec=(-c:v libx264 -preset medium -pix_fmt yuv420p -c:a aac -b:a 128k -f avi) ;;
    vcd.DAT)   size=640x480;   rate=25; codec=(-c:v mpeg1video -b:v 4M -maxrate 4M -bufsize 2M -c:a mp2 -b:a 224k -ar 44100 -f mpeg) ;;
    720p.wmv)  size=1280x720;  rate=30; codec=(-c:v wmv2 -b:v 6M -c:a wmav2 -b:a 128k -f asf) ;;
    *) echo "make_clips.sh: no clip named $clip" >&2; exit 64 ;;
  esac
  echo "make_clips.sh: making $clip" >&2
  ffmpeg -hide_banner -loglevel error -y -f lavfi -i "$(picture $size $rate)" \
    -f lavfi -i "sine=f=440:d=$seconds" "${codec[@]}" -shortest "$out.part"
  mv "$out.part" "$out"
done
