#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The automatic caption sync against a table of generated films: speech made with espeak-ng
# (Korean and English voices, sentences with pauses of 0.4-3 s) over music (a chord of
# changing tones) or noise, captions at the speech's true times, then shifted by an offset from
# -60 s to +60 s. smidump --sync finds the offset; a case is right when it is within 100 ms of
# the truth (the shift undone). A film of music alone, with captions, must find nothing
# (confidence below the threshold). Last, a 2-hour film (the first film's sound over and over,
# with a small picture) is timed, and run as the players run it, measuring how long their UI
# thread waits meanwhile (autosync_ui_bench).
#
#   bench/autosync/run.sh [BUILD_DIR]       (default: build; smidump built there)
#   ORB_BENCH_FILMS=N   films per voice and background (default 6; each takes a few seconds)
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
smidump=$build/bin/smidump
films=${ORB_BENCH_FILMS:-6}
for tool in espeak-ng ffmpeg; do command -v "$tool" >/dev/null || { echo "run.sh: $tool is missing" >&2; exit 1; }; done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

korean=("안녕하세요 오늘은 날씨가 참 좋네요" "저는 지금 집으로 가는 길입니다" "이 영화는 정말 재미있었어요"
        "내일 아침에 다시 만나요" "커피 한 잔 하실래요" "그 사람은 아무 말도 하지 않았다"
        "우리는 바다를 보러 갔습니다" "시간이 벌써 이렇게 됐네" "문을 열어 주세요" "괜찮아 다 잘 될 거야")
english=("Good morning, how are you today" "I have been waiting for you all night" "Please close the door behind you"
         "We should leave before it gets dark" "That was the best film I have ever seen" "Nobody knows where he went"
         "Let us meet again tomorrow at noon" "The train is late again" "Can you hear me now" "It will be all right")

# film NAME VOICE BACKGROUND SEED: NAME.mka (speech over the background, about 3 minutes) and
# NAME.truth (start and end of each sentence, ms).
film() {
  local name=$1 voice=$2 background=$3 seed=$4 t=1500 i=0 list=$work/$name.list
  : >"$list"; : >"$work/$name.truth"
  RANDOM=$seed
  ffmpeg -loglevel error -y -f lavfi -i "anullsrc=r=16000:cl=mono" -t 1.5 "$work/$name.lead.wav"
  echo "file '$work/$name.lead.wav'" >>"$list"
  while [ $t -lt 180000 ]; do
    local text
    if [ "$voice" = ko ]; then text=${korean[RANDOM % ${#korean[@]}]}; else text=${english[RANDOM % ${#english[@]}]}; fi
    espeak-ng -v "$voice" -s $((140 + RANDOM % 40)) -w "$work/$name.s$i.raw.wav" "$text"
    ffmpeg -loglevel error -y -i "$work/$name.s$i.raw.wav" -ar 16000 -ac 1 "$work/$name.s$i.wav"
    local ms; ms=$(ffprobe -v error -show_entries format=duration -of csv=p=0 "$work/$name.s$i.wav" | awk '{printf "%d", $1 * 1000}')
    echo "$t $((t + ms))" >>"$work/$name.truth"
    local pause=$((400 + RANDOM % 2600))
    ffmpeg -loglevel error -y -f lavfi -i "anullsrc=r=16000:cl=mono" -t "$(awk -v p=$pause 'BEGIN{print p/1000}')" "$work/$name.p$i.wav"
    echo "file '$work/$name.s$i.wav'" >>"$list"; echo "file '$work/$name.p$i.wav'" >>"$list"
    t=$((t + ms + pause)); i=$((i + 1))
  done
  local seconds=$(( t / 1000 + 1 ))
  local bg
  case $background in
    music) bg="aevalsrc='0.08*sin(2*PI*(220+110*floor(mod(t,8)/2))*t)+0.06*sin(2*PI*330*t)*(0.5+0.5*sin(2*PI*0.5*t))+0.05*sin(2*PI*(440+55*floor(mod(t,6)))*t)':s=16000:d=$seconds" ;;
    noise) bg="anoisesrc=c=pink:a=0.08:r=16000:d=$seconds" ;;
  esac
  ffmpeg -loglevel error -y -f concat -safe 0 -i "$list" -f lavfi -i "$bg" \
    -filter_complex "[0:a]apad[s];[s][1:a]amix=inputs=2:duration=shortest:normalize=0[a]" -map "[a]" \
    -c:a libopus -b:a 32k "$work/$name.mka"
}

# captions NAME SHIFT_MS: NAME.smi with every caption SHIFT_MS late (a blank after each sentence).
captions() {
  local name=$1 shift=$2
  awk -v s="$shift" 'BEGIN { print "<SAMI>\n<BODY>" }
    { printf "<SYNC Start=%d><P Class=KRCC>caption %d\n<SYNC Start=%d><P Class=KRCC>&nbsp;\n", $1 + s, NR, $2 + s }
    END { print "</BODY>\n</SAMI>" }' "$work/$name.truth" >"$work/$name.smi"
}

right=0; total=0; worst=0
printf '%-14s %8s %10s %10s %8s %6s\n' film shift found error conf ok
for voice in ko en; do
  for background in music noise; do
    for ((k = 0; k < films; ++k)); do
      name=$voice-$background-$k
      film "$name" "$voice" "$background" $((k * 7919 + ${#voice} * 13 + ${#background}))
      shift=$(( ((total * 37 + 11) % 121 - 60) * 1000 + (total * 271) % 1000 ))
      captions "$name" "$shift"
      line=$("$smidump" --sync "$work/$name.mka" "$work/$name.smi" 2>/dev/null || true)
      found=$(awk '/^offset:/ {print $2}' <<<"$line"); conf=$(awk '/^confidence:/ {print $2}' <<<"$line")
      [ -n "$found" ] || found=none
      ok=no; err=-
      if [ "$found" != none ]; then
        err=$(( found + shift )); err=${err#-}
        [ "$err" -le 100 ] && ok=yes
        [ "$err" -gt "$worst" ] && worst=$err
      fi
      [ $ok = yes ] && right=$((right + 1))
      total=$((total + 1))
      printf '%-14s %8d %10s %10s %8s %6s\n' "$name" "$shift" "$found" "$err" "${conf:--}" "$ok"
    done
  done
done
echo "right: $right of $total (within 100 ms); worst error of the offsets found: $worst ms"

# Music alone, with the captions of a film: nothing may be found.
ffmpeg -loglevel error -y -f lavfi -i "aevalsrc='0.1*sin(2*PI*(220+110*floor(mod(t,8)/2))*t)+0.08*sin(2*PI*330*t)*(0.5+0.5*sin(2*PI*0.5*t))':s=16000:d=180" \
  -c:a libopus -b:a 32k "$work/music.mka"
cp "$work/ko-music-0.smi" "$work/music.smi"
echo "music alone: $("$smidump" --sync "$work/music.mka" "$work/music.smi" 2>&1 | tr '\n' ' ') (exit $?)"

# Two hours: the first film's sound 40 times over, with a small picture, in Matroska.
ffmpeg -loglevel error -y -stream_loop 39 -i "$work/ko-music-0.mka" -f lavfi -i "color=c=gray:s=320x180:r=25" \
  -map 1:v -map 0:a -t 7200 -c:v libx264 -preset ultrafast -tune stillimage -c:a copy "$work/long.mkv"
period=$(ffprobe -v error -show_entries format=duration -of csv=p=0 "$work/ko-music-0.mka" | awk '{printf "%d", $1 * 1000}')
awk -v p="$period" '{ for (r = 0; r < 40; ++r) printf "<SYNC Start=%d><P>c\n<SYNC Start=%d><P>&nbsp;\n", $1 + r * p + 2500, $2 + r * p + 2500 }
  END { print "</BODY>\n</SAMI>" }' "$work/ko-music-0.truth" | sort -t= -k2 -n >"$work/long.body"
{ echo "<SAMI>"; echo "<BODY>"; grep SYNC "$work/long.body"; echo "</BODY>"; echo "</SAMI>"; } >"$work/long.smi"
start=$(date +%s.%N)
line=$("$smidump" --sync "$work/long.mkv" "$work/long.smi" 2>&1 | tr '\n' ' ')
end=$(date +%s.%N)
echo "2-hour film ($(ffprobe -v error -show_entries format=duration -of csv=p=0 "$work/long.mkv" | cut -d. -f1) s): $line in $(awk -v a="$start" -v b="$end" 'BEGIN{printf "%.1f", b - a}') s on $(nproc) cores"
if [ -x "$build/bin/autosync_ui_bench" ]; then
  echo "while it runs in a player: $("$build/bin/autosync_ui_bench" "$work/long.mkv" "$work/long.smi")"
fi
