#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the benchmark clips in FOLDER (those already there are kept): 20 seconds each, with sound.
#
# The picture is natural-looking film, not a flat test card (flat content scales alike with any
# filter and decodes alike at any frame): a slow pan and zoom over a large detailed still (a
# painting-like image of colour fields with canvas texture and brush-stroke detail at every
# scale, still.png, made once), with fresh film grain on every frame, and a key frame every
# 250 frames (frames 0, 250 and 500, each a large picture to decode).
#
# Every frame carries a magenta band across rows 7/16..9/16 of its height (the players' sign
# that video shows) and, in rows 10/16..11/16, its frame number in 16 cells across the width:
# cell i (i < 12) white when bit i of the number is set, cell 14 always black, cell 15 always
# white, the rest black (play_probe reads them). The rest of the picture is the film; the
# picture quality of bench/orba/quality.sh is measured there.
#
#   bench/orba/make_clips.sh FOLDER [CLIP...]
# Clips (default: all), as "name size rate codec":
#   720p.avi   1280x720  30/s H.264 + AAC in AVI
#   1080p.avi  1920x1080 30/s H.264 + AAC in AVI
#   vcd.DAT    640x480   25/s MPEG-1 + MP2 in an MPEG programme stream, named as a video CD's file
#   720p.wmv   1280x720  30/s Windows Media Video 8 + Audio 2 in ASF
# HD clips are tagged BT.709, the video CD BT.601 (what players assume for those sizes).
# Clips of an older picture in FOLDER (see kPicture) are made again. Prints nothing when all
# are there.
set -euo pipefail
folder=$1; shift
mkdir -p "$folder"
seconds=20
clips=("$@")
[ ${#clips[@]} -gt 0 ] || clips=(720p.avi 1080p.avi vcd.DAT 720p.wmv)

# The picture these clips show; clips made for another are made again.
picture_version="natural pan 1"
if [ "$(cat "$folder/PICTURE" 2>/dev/null)" != "$picture_version" ]; then
  rm -f "$folder"/720p.avi "$folder"/1080p.avi "$folder"/vcd.DAT "$folder"/720p.wmv "$folder"/still.png
  echo "$picture_version" >"$folder/PICTURE"
fi

# The still, 4096x2304: smooth colour fields (gradients) under a texture of noise at several
# scales (blobs of paint, strokes drawn sideways, contours where the paint steps, canvas grain).
still=$folder/still.png
if [ ! -s "$still" ]; then
  echo "make_clips.sh: making the still" >&2
  size=4096x2304
  ffmpeg -hide_banner -loglevel error -y \
    -f lavfi -i "gradients=s=$size:n=7:c0=0x2a4d8f:c1=0xd9b36c:c2=0x5f8a3a:c3=0x8c3b2a:c4=0xe8e0c8:c5=0x2f5f5a:c6=0xb0703a:x0=300:y0=200:x1=3800:y1=2100:seed=7:duration=1,format=rgb24" \
    -f lavfi -i "color=gray:s=128x72,format=gray,noise=alls=100:allf=u,scale=$size:flags=bicubic,format=gray" \
    -f lavfi -i "color=gray:s=1024x576,format=gray,noise=alls=100:allf=u,scale=$size:flags=bicubic,format=gray" \
    -f lavfi -i "color=gray:s=$size,format=gray,noise=alls=100:allf=u,avgblur=sizeX=9:sizeY=1,format=gray" \
    -f lavfi -i "color=gray:s=$size,format=gray,noise=alls=60:allf=u,format=gray" \
    -f lavfi -i "color=gray:s=256x144,format=gray,noise=alls=100:allf=u,scale=$size:flags=bicubic,lut=y='floor(val/40)*40',format=gray" \
    -filter_complex "[1][2]blend=all_mode=overlay[n1];[n1][3]blend=all_mode=overlay:all_opacity=0.6[n2];[n2][4]blend=all_mode=overlay:all_opacity=0.4[n3];[n3][5]blend=all_mode=overlay:all_opacity=0.5,format=rgb24[tex];[0][tex]blend=all_mode=overlay:all_opacity=0.8,eq=contrast=1.1:saturation=1.2,lutrgb=r='clip(val,16,245)':g='clip(val,16,245)':b='clip(val,16,245)'" \
    -frames:v 1 "$still.part.png"
  mv "$still.part.png" "$still"
fi

# picture SIZE RATE: the filter graph of the clip's picture, from the still.
picture() {
  local w=${1%x*} h=${1#*x} frames=$(($2 * seconds))
  # A 4:3 picture pans over a 4:3 part of the still.
  local graph="crop=w='min(iw,ih*$w/$h)':h=ih"
  # Zoom 1.6 -> 2.1, left to right and a little down.
  graph+=",zoompan=z='1.6+0.5*on/$frames':x='(iw-iw/zoom)*on/$frames':y='(ih-ih/zoom)*(0.3+0.4*on/$frames)':d=1:s=$1:fps=$2"
  graph+=",noise=alls=5:allf=t,trim=end_frame=$frames,format=yuv420p"
  graph+=",drawbox=x=0:y=ih*7/16:w=iw:h=ih/8:color=0xFF00FF:t=fill"
  graph+=",drawbox=x=0:y=ih*10/16:w=iw:h=ih/16:color=black:t=fill"
  local bit
  for bit in $(seq 0 11); do
    graph+=",drawbox=x=iw*$bit/16:y=ih*10/16:w=iw/16:h=ih/16:color=white:t=fill:enable='mod(floor(n/$((1 << bit))),2)'"
  done
  graph+=",drawbox=x=iw*15/16:y=ih*10/16:w=iw/16:h=ih/16:color=white:t=fill"
  echo "$graph"
}

hd=(-colorspace bt709 -color_primaries bt709 -color_trc bt709)
sd=(-colorspace smpte170m -color_primaries smpte170m -color_trc smpte170m)
key=(-g 250 -keyint_min 250)
for clip in "${clips[@]}"; do
  out=$folder/$clip
  [ -s "$out" ] && continue
  case $clip in
    720p.avi)  size=1280x720;  rate=30; codec=(-c:v libx264 -preset medium -crf 20 -x264-params keyint=250:min-keyint=250:scenecut=0 "${hd[@]}" -c:a aac -b:a 128k -f avi) ;;
    1080p.avi) size=1920x1080; rate=30; codec=(-c:v libx264 -preset medium -crf 20 -x264-params keyint=250:min-keyint=250:scenecut=0 "${hd[@]}" -c:a aac -b:a 128k -f avi) ;;
    vcd.DAT)   size=640x480;   rate=25; codec=(-c:v mpeg1video -b:v 4M -maxrate 4M -bufsize 2M "${key[@]}" "${sd[@]}" -c:a mp2 -b:a 224k -ar 44100 -f mpeg) ;;
    720p.wmv)  size=1280x720;  rate=30; codec=(-c:v wmv2 -b:v 6M "${key[@]}" "${hd[@]}" -c:a wmav2 -b:a 128k -f asf) ;;
    *) echo "make_clips.sh: no clip named $clip" >&2; exit 64 ;;
  esac
  echo "make_clips.sh: making $clip" >&2
  ffmpeg -hide_banner -loglevel error -y -loop 1 -framerate "$rate" -i "$still" \
    -f lavfi -i "sine=f=440:d=$seconds" -filter_complex "[0]$(picture $size $rate)[v]" -map "[v]" -map 1:a \
    "${codec[@]}" -shortest "$out.part"
  mv "$out.part" "$out"
done
