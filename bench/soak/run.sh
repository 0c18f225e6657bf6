#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Soak: orba plays a play list of every media kind it takes (AVI, ASF, ASX, MPG, MPEG, DAT, MP3,
# MP2, WAV, WMV, MID), each a few seconds long with a caption file beside it, round and round
# for N minutes, under Xvfb. Every 10 s it samples orba's resident memory (VmRSS) and its open
# descriptors, and whether its caption window shows a caption; at the end it prints the
# samples' least-squares slope in MB and descriptors per 10 minutes, over the whole run and after
# the first two minutes (libraries and caches settling), which media files were seen open (the
# player holds a file open while it plays it; MIDI and ASX files are read whole and closed, so
# they never show) and in how many samples a caption was on screen. Prints figures; fails only
# when no caption was ever on screen (the caption files were not taken).
#
#   bench/soak/run.sh [MINUTES] [BUILD_DIR]   (default: 30 minutes, build)
#   ORB_SOAK_LOG=FILE                          also keep the samples in FILE
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
minutes=${1:-30}
build=$(cd "${2:-$here/../../build}" && pwd)
orba=$build/bin/orba
[ -x "$orba" ] || { echo "soak: $orba is not built" >&2; exit 1; }
for tool in ffmpeg xvfb-run xdotool xwininfo; do
  command -v "$tool" >/dev/null || { echo "soak: $tool is missing (scripts/packages.sh lists its package)" >&2; exit 1; }
done
if [ -z "${ORB_SOAK_UNDER_XVFB:-}" ]; then
  ORB_SOAK_UNDER_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$0" "$minutes" "$build"
fi

work=$(mktemp -d)
orba_pid=
cleanup() {
  [ -n "$orba_pid" ] && kill "$orba_pid" 2>/dev/null && wait "$orba_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
media=$work/media
mkdir "$media"

seconds=4
video="testsrc2=s=320x240:r=25:d=$seconds"
tone="sine=f=440:d=$seconds"
ff() { ffmpeg -hide_banner -loglevel error -y "$@"; }
ff -f lavfi -i "$video" -f lavfi -i "$tone" -c:v mpeg4 -c:a libmp3lame -shortest "$media/a-clip.avi"
ff -f lavfi -i "$video" -f lavfi -i "$tone" -c:v wmv2 -c:a wmav2 -shortest "$media/b-clip.asf"
ff -f lavfi -i "$video" -f lavfi -i "$tone" -c:v mpeg1video -c:a mp2 -shortest -f mpeg "$media/d-clip.mpg"
ff -f lavfi -i "$video" -f lavfi -i "$tone" -c:v mpeg1video -c:a mp2 -shortest -f mpeg "$media/e-clip.mpeg"
ff -f lavfi -i "$video" -f lavfi -i "$tone" -c:v mpeg1video -c:a mp2 -shortest -f vcd "$media/f-clip.dat"
ff -f lavfi -i "$tone" -c:a libmp3lame "$media/g-clip.mp3"
ff -f lavfi -i "$tone" -c:a mp2 -f mp2 "$media/h-clip.mp2"
ff -f lavfi -i "$tone" -c:a pcm_s16le "$media/i-clip.wav"
ff -f lavfi -i "$video" -f lavfi -i "$tone" -c:v wmv2 -c:a wmav2 -shortest "$media/j-clip.wmv"
# A format-0 MIDI file: eight half-second notes (480 ticks a quarter note at 120 beats a minute).
{
  printf 'MThd\0\0\0\6\0\0\0\1\1\340MTrk\0\0\0\114'
  for note in 74 76 100 101 103 105 107 110; do printf "\0\220\\$note\100\203\140\200\\$note\0"; done
  printf '\0\377\57\0'
} > "$media/k-clip.mid"
# The ASX list plays the WAV and then the MP3 of its own.
cp "$media/g-clip.mp3" "$media/asx-part.mp3"
cat > "$media/c-list.asx" <<'ASX'
<ASX version="3.0"><ENTRY><REF HREF="i-clip.wav"/></ENTRY><ENTRY><REF HREF="asx-part.mp3"/></ENTRY></ASX>
ASX
# The caption file the players take for a media file: beside it, named as it is up to the first
# dot of its file name (the folder's name may hold dots too: mktemp's does).
caption_file_of() {
  local name=${1##*/}
  printf '%s/%s.smi' "${1%/*}" "${name%%.*}"
}
files=()
for f in "$media"/[a-k]-*; do
  files+=("$f")
  {
    printf '<SAMI><BODY>\n'
    for ms in 0 1000 2000 3000; do
      printf '<SYNC Start=%d><P Class=KRCC>%s 자막 %d\n' "$ms" "$(basename "$f")" "$ms"
    done
    printf '</BODY></SAMI>\n'
  } > "$(caption_file_of "$f")"
done

# orba runs from a copy in a folder of its own: it starts without an old settings file.
mkdir "$work/orba"
cp "$orba" "$work/orba/orba"
QT_QPA_PLATFORM=xcb "$work/orba/orba" "${files[@]}" >"$work/orba.log" 2>&1 &
orba_pid=$!

# 1 when orba's caption window shows some text now, else 0: the window is cut to the pixels its
# text draws, so its shape is more than the single pixel outside it that stands for nothing.
caption_shown() {
  local id
  for id in $(xdotool search --name '^frmCaption' 2>/dev/null); do
    if xwininfo -shape -id "$id" 2>/dev/null | grep -q 'Window shape extents:  *\([2-9]\|[1-9][0-9]\)'; then
      echo 1
      return
    fi
  done
  echo 0
}

samples=$work/samples
echo "# seconds rss_kb descriptors captions open_media" > "$samples"
start=$(date +%s)
end=$((start + minutes * 60))
seen=" "
while [ "$(date +%s)" -lt "$end" ]; do
  if ! kill -0 "$orba_pid" 2>/dev/null; then
    echo "soak: orba ended early; its output:" >&2
    cat "$work/orba.log" >&2
    exit 1
  fi
  now=$(( $(date +%s) - start ))
  rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$orba_pid/status")
  fds=$(ls "/proc/$orba_pid/fd" | wc -l)
  captions=$(caption_shown)
  open=$(for fd in /proc/$orba_pid/fd/*; do readlink "$fd"; done 2>/dev/null | grep -o "$media/[^/]*" | grep -v "\.smi$" | xargs -r -n1 basename | sort -u | tr "\n" "," || true)
  echo "$now $rss $fds $captions ${open:--}" >> "$samples"
  for f in ${open//,/ }; do case $seen in *" $f "*) ;; *) seen="$seen$f " ;; esac; done
  sleep 10
done
[ -n "${ORB_SOAK_LOG:-}" ] && cp "$samples" "$ORB_SOAK_LOG"

# slope FROM COLUMN: least-squares slope of COLUMN over the samples at FROM seconds or later,
# per 600 seconds.
slope() {
  awk -v from="$1" -v col="$2" '!/^#/ && $1 >= from { n++; x = $1; y = $col; sx += x; sy += y; sxx += x * x; sxy += x * y }
    END { d = n * sxx - sx * sx; if (n < 2 || d == 0) print "n/a"; else printf "%.3f\n", 600 * (n * sxy - sx * sy) / d }' "$samples"
}
kb_to_mb() { awk -v v="$1" 'BEGIN { if (v == "n/a") print v; else printf "%.3f\n", v / 1024 }'; }
first=$(awk '!/^#/ && $1 >= 120 { print $2, $3; exit }' "$samples")
last=$(awk '!/^#/ { l = $2 " " $3 } END { print l }' "$samples")
peak=$(awk '!/^#/ && $2 > p { p = $2 } END { print p }' "$samples")
echo "soak: $minutes min, $(( $(grep -vc '^#' "$samples") )) samples, ${#files[@]} media files"
if [ -n "$first" ]; then
  echo "  resident memory: at 2 min $(( ${first% *} / 1024 )) MB, last $(( ${last% *} / 1024 )) MB, peak $(( peak / 1024 )) MB"
  echo "  descriptors:     at 2 min ${first#* }, last ${last#* }"
fi
echo "  slope, whole run:      $(kb_to_mb "$(slope 0 2)") MB / 10 min, $(slope 0 3) descriptors / 10 min"
echo "  slope, after 2 min:    $(kb_to_mb "$(slope 120 2)") MB / 10 min, $(slope 120 3) descriptors / 10 min"
echo "  media seen open:      $seen"
shown=$(awk '!/^#/ && $4 == 1 { n++ } END { print n + 0 }' "$samples")
echo "  captions on screen:    in $shown of $(grep -vc '^#' "$samples") samples"
if [ "$shown" -eq 0 ]; then
  echo "soak: no caption was ever on screen: the caption files beside the media were not taken" >&2
  exit 1
fi
