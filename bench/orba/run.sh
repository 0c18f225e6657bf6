#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# orba against mpv --vo=x11 (pictures put into an X window by the CPU, as orba does), case by
# case. Each run of a player gets an X server of its own (Xvfb, 1920x1080; no sound device here:
# mpv is given orba's list of sound outputs, and both fall back to the silent one) and is
# watched from outside by play_probe, the same way for every player:
#   - every player plays the clip to its last frame and is then closed as a window manager
#     closes a window (mpv with --keep-open, so that it waits there as orba does);
#   - CPU seconds of the player (all threads, user + system) and of its X server, peak memory
#     (maximum resident set), peak written memory (resident less the clean pages of files: the
#     libraries' code, which every program using them shares, left out), peak PSS (shared pages
#     divided among the programs sharing them: with ORB_BENCH_QT_NEIGHBOUR=1 another Qt program
#     runs beside each player, as on a desktop, and orba's share of Qt's pages halves) and peak
#     USS (private pages), frames not shown (never on screen, read from the frame numbers every
#     frame carries; the numbers of those missed are listed), the time from launch to the first
#     window and the first frame.
# The clips are natural film (make_clips.sh: a pan over a detailed still with grain, a key frame
# every 250 frames).
# The runs are interleaved (orba, mpv, mpv, orba, orba, mpv ...), N of each (default 5); the
# table gives medians with min–max, and the ratios are paired: orba's run i against mpv's run i,
# median and min–max of those ratios.
#
# Cases:
#   720p       20 s 1280x720 H.264 (AVI) in orba's design window; mpv's window is the size of
#              orba's video panel (577x403), so both fit the picture to the same size
#   720p-max   the same clip, orba maximised under openbox (video panel 1745x1002), mpv in a
#              1745x1002 window under openbox
#   1080p      20 s 1920x1080 H.264 (AVI), design window
#   dat        20 s 640x480 MPEG-1 (.DAT, programme stream), design window
#   wmv        20 s 1280x720 WMV 8 (ASF), design window
#   idle       no file: orba as it starts with an empty list; mpv --idle --force-window; the
#              resident memory 2 s after the first paint
#   list       orba starting with 100,000 entries in orba.INI (ORB_BENCH_LIST_ENTRIES): first
#              window, first paint, the list shown (its green text on screen: the entries are
#              added all at once), and the resident memory 2 s after that against the idle
#              case's, per entry
#   picture    the picture quality (one run per player, view and clip; not with the CPU runs):
#              the 720p and 1080p clips in the design window (mpv's the panel's size) and full
#              screen (orba by its title bar's Full button, orbik maximised, mpv --fs; under openbox). The
#              player is paused at about 10 s (orba and orbik by a click on the video; mpv is
#              started paused on the frame the first player showed), the screen is grabbed, still_probe finds the
#              picture and reads its frame number, and that frame of the clip, scaled to the
#              same size with lanczos (ffmpeg's swscale, on RGB: no player's scaler), is the
#              reference: PSNR and SSIM over the film (the band and the frame strip left out)
#
# Players: orba and orbik (ours), mpv-x11 (mpv --vo=x11 at its defaults) and mpv-orba (the same
# with orba's engine settings, mpv_orba_options below: what of orba's figures is settings and
# what is its rendering). Ratios are against the second player named.
#
#   bench/orba/run.sh [BUILD_DIR]        (default: build; orba and play_probe built there)
#   ORB_BENCH_RUNS=N                     runs of each player per case (default 5)
#   ORB_BENCH_CASES="720p dat ..."       the cases to run (default all, in the order above)
#   ORB_BENCH_PLAYERS="orba mpv-x11 mpv-orba"
#                                        the players (also orbik, and mpv-gpu: mpv --vo=gpu on a
#                                        software OpenGL); the others are compared with the second
#   ORB_BENCH_SHOTS=FOLDER               the picture case keeps its screenshots there
#   ORB_BENCH_POSITIONS=full|resume      our programs start with a full file of resume positions
#                                        (1000 other films: its cost at the first frame), or with
#                                        the clip among them, left at 5 s (the clip then starts
#                                        there; frames before it count as not shown)
#   ORB_BENCH_QT_NEIGHBOUR=1             another Qt program (orbik with nothing open) runs
#                                        beside every player, started before it
#   ORB_BENCH_CLIPS=FOLDER               where the clips are kept (default BUILD_DIR/bench-clips)
#   ORB_BENCH_MPV_SIZE=WxH               mpv's window in the design-window cases (default orba's
#                                        video panel, 577x403)
#   ORB_BENCH_MAX_MPV_SIZE=WxH           mpv's window in 720p-max (default orba's maximised video
#                                        panel, 1745x1002; orbik's full screen: 1920x1080)
# Another program built on the same core plugs in through program_command below.
# Prints figures; asserts nothing.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../../build}" && pwd)
probe=$build/bin/play_probe
runs=${ORB_BENCH_RUNS:-5}
read -ra cases <<<"${ORB_BENCH_CASES:-720p 720p-max 1080p dat wmv idle list picture}"
read -ra players <<<"${ORB_BENCH_PLAYERS:-orba mpv-x11 mpv-orba}"
neighbour=${ORB_BENCH_QT_NEIGHBOUR:-0}
positions=${ORB_BENCH_POSITIONS:-}
clips=${ORB_BENCH_CLIPS:-$build/bench-clips}
list_entries=${ORB_BENCH_LIST_ENTRIES:-100000}
for tool in mpv ffmpeg Xvfb openbox; do
  command -v "$tool" >/dev/null || { echo "run.sh: $tool is missing (scripts/packages.sh lists its package)" >&2; exit 1; }
done
[ -x "$probe" ] || { echo "run.sh: $probe is not built (cmake --build $build --target play_probe)" >&2; exit 1; }
[ -x "$build/bin/still_probe" ] || { echo "run.sh: $build/bin/still_probe is not built" >&2; exit 1; }

work=$(mktemp -d)
xserver=
trap '[ -n "$xserver" ] && kill "$xserver" 2>/dev/null; rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
"$here/make_clips.sh" "$clips"

# Each program of ours runs from a copy in a folder of its own, so it starts with the settings
# file run.sh writes there (it keeps NAME.INI beside itself).
neighbours=()
[ "$neighbour" = 1 ] && neighbours=(orbik)
for player in "${players[@]}" "${neighbours[@]}"; do
  case $player in
    mpv-*) ;;
    *) [ -x "$build/bin/$player" ] || { echo "run.sh: $build/bin/$player is not built" >&2; exit 1; }
       mkdir -p "$work/$player"; cp "$build/bin/$player" "$work/$player/"
       # A program's data beside it (orbik's default skin), where it looks first.
       if [ -d "$build/bin/${player}_skins" ]; then cp -r "$build/bin/${player}_skins" "$work/$player/"; fi ;;
  esac
done

# The list case's settings file: entries as a user's collection would name them, in the order
# orba keeps and saves them (sorted).
list_ini=$work/list.INI
awk -v n="$list_entries" 'BEGIN {
  printf "[Form]\nTop=50\nLeft=50\nInitMax=0\n[List]\nListCount=%d\n", n
  for (i = 0; i < n; ++i)
    printf "List%d=/home/user/Videos/Series %04d/Episode %07d - a title of some length.avi\n", i, i / 200, i }' >"$list_ini"

# case_setup CASE: sets clip, frames, aspect, the mpv window size, whether openbox runs.
case_setup() {
  clip=; frames=; aspect=16:9; mpv_size=${ORB_BENCH_MPV_SIZE:-577x403}; wm=0; maximised=0
  case $1 in
    720p) clip=$clips/720p.avi; frames=600 ;;
    720p-max) clip=$clips/720p.avi; frames=600; mpv_size=${ORB_BENCH_MAX_MPV_SIZE:-1745x1002}; wm=1; maximised=1 ;;
    1080p) clip=$clips/1080p.avi; frames=600 ;;
    dat) clip=$clips/vcd.DAT; frames=500; aspect=4:3 ;;
    wmv) clip=$clips/720p.wmv; frames=600 ;;
    idle|list|picture) ;;
    *) echo "run.sh: no case named $1" >&2; exit 64 ;;
  esac
}

# program_command PROGRAM CASE: sets cmd for one of our programs, and writes its settings file.
program_command() {
  local program=$1 ini=$work/$1/$1.INI
  rm -f "$ini"
  case $2 in
    list) cp "$list_ini" "$ini" ;;
    *) [ "$maximised" = 1 ] && printf '[Form]\nTop=50\nLeft=50\nInitMax=1\n' >"$ini" ;;
  esac
  rm -f "$work/$program/$program.positions"
  if [ -n "$positions" ] && [ -n "$clip" ]; then
    # The resume file as a long use leaves it: the newest 1000 films, the clip last.
    { echo "orb resume positions 1"
      for i in $(seq 1 999); do echo "$((i * 1000 + 60000)) /home/user/Videos/Series%20$((i / 50))/Episode%20$i.mkv"; done
      if [ "$positions" = resume ]; then echo "5000 $clip"; else echo "5000 /home/user/Videos/Last.mkv"; fi
    } >"$work/$program/$program.positions"
  fi
  cmd=(env QT_QPA_PLATFORM=xcb "$work/$program/$program")
  [ -n "$clip" ] && cmd+=("$clip")
  return 0
}

# mpv_orba_options: orba's engine settings (player/MpvEngine) as mpv options, for the case's clip.
# Every bench clip is of a codec and size that orba decodes with one thread; the 1080p one is
# decoded three frames ahead (player/DecodingThreads).
mpv_orba_options() {
  local ahead=no
  case $clip in *1080p*) ahead=yes ;; esac
  echo "--vd-lavc-threads=1 --zimg-threads=1 --zimg-scaler=spline36 --vd-queue-enable=$ahead --vd-queue-max-samples=3"
}

# player_command PLAYER CASE: sets cmd, the command line of PLAYER for CASE.
player_command() {
  # The sound outputs orba tries, in its order, then the silent one, as orba falls back to it.
  local mpv=(mpv --no-config --no-terminal --ao=pipewire,pulse,alsa,jack --audio-fallback-to-null=yes
             --hwdec=no --keep-open=yes "--geometry=$mpv_size")
  case $1 in
    mpv-x11) cmd=("${mpv[@]}" --vo=x11) ;;
    mpv-orba) cmd=("${mpv[@]}" --vo=x11 $(mpv_orba_options)) ;;
    # mpv's own probing passes over a software OpenGL; naming the context makes it take it.
    mpv-gpu) cmd=("${mpv[@]}" --vo=gpu --gpu-context=x11egl) ;;
    *) program_command "$1" "$2"; return ;;
  esac
  if [ -n "$clip" ]; then cmd+=("$clip"); else cmd+=(--idle=yes --force-window=yes); fi
}

# run_once PLAYER CASE: one run on a new X server; prints play_probe's line.
run_once() {
  player_command "$1" "$2"
  local line missed
  start_display
  local options=(--server-pid "$xserver" --aspect "$aspect")
  if [ -n "$frames" ]; then options+=(--frames "$frames"); else options+=(--idle 2); fi
  # orba's list box: green text on black.
  [ "$2" = list ] && options+=(--list-colour 00C000)
  line=$("$probe" "${options[@]}" -- "${cmd[@]}" 2>"$work/probe.log" || true)
  missed=$(sed -n 's/^play_probe: frames never shown: *//p' "$work/probe.log" | tr ' ' ,)
  cat "$work/probe.log" >>"$work/players.log"
  stop_display
  echo "$line missed ${missed:--}"
}

# start_display: a new X server (with openbox when wm is 1, and the Qt neighbour when asked for);
# stop_display ends them.
start_display() {
  local fifo=$work/display
  rm -f "$fifo"; mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$fifo" 2>>"$work/xvfb.log" &
  xserver=$!
  local display; read -r display <"$fifo"
  export DISPLAY=:$display
  wm_pid= neighbour_pid=
  if [ "$wm" = 1 ]; then
    openbox >/dev/null 2>&1 & wm_pid=$!
    # openbox is ready when it has set its check window on the root.
    for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break; sleep 0.05; done
  fi
  if [ "$neighbour" = 1 ]; then
    rm -f "$work/orbik/orbik.INI"
    QT_QPA_PLATFORM=xcb "$work/orbik/orbik" --new-instance >/dev/null 2>&1 & neighbour_pid=$!
    sleep 1.5
  fi
}
stop_display() {
  [ -n "$neighbour_pid" ] && { kill "$neighbour_pid" 2>/dev/null; wait "$neighbour_pid" 2>/dev/null || true; }
  [ -n "$wm_pid" ] && { kill "$wm_pid" 2>/dev/null; wait "$wm_pid" 2>/dev/null || true; }
  kill "$xserver"; wait "$xserver" 2>/dev/null || true
  xserver=
}

# grab_screen: the screen into $work/shot.ppm.
grab_screen() {
  rm -f "$work/shot.ppm"
  ffmpeg -hide_banner -loglevel error -y -f x11grab -draw_mouse 0 -video_size 1920x1080 -i "$DISPLAY" \
    -frames:v 1 -c:v ppm -f image2 "$work/shot.ppm" 2>>"$work/players.log" || true
}

# picture_once PLAYER CLIP VIEW: the quality of PLAYER's paused picture of CLIP (720p or 1080p)
# in VIEW (window or full); prints "size WxH frame N psnr DB ssim S", or "-" when not measured.
picture_once() {
  local player=$1 name=$2 view=$3 pid
  clip=$clips/$name.avi; frames=600; mpv_size=${ORB_BENCH_MPV_SIZE:-577x403}; maximised=0; wm=0
  [ "$view" = full ] && wm=1
  [ "$view" = full ] && [ "$player" = orbik ] && maximised=1
  player_command "$player" picture
  case $player in
    mpv-*) cmd+=(--pause "--start=$(awk -v n="${shown_frame:-300}" 'BEGIN { printf "%.6f", n / 30 }')" --osc=no)
           [ "$view" = full ] && cmd+=(--fs) ;;
  esac
  start_display
  "${cmd[@]}" >>"$work/players.log" 2>&1 & pid=$!
  sleep 3
  case $player in
    mpv-*) sleep 4 ;;
    *) if [ "$view" = full ] && [ "$player" = orba ]; then
         # The title bar's Full button, 176,15 from the window's corner.
         local window; window=$(xdotool search --onlyvisible --pid "$pid" --name '^KELVO2$' 2>/dev/null | head -1)
         local corner; corner=$(xdotool getwindowgeometry --shell "$window" 2>/dev/null | tr '\n' ' ')
         local X=0 Y=0; eval "$(echo "$corner" | grep -o 'X=[0-9]* Y=[0-9]*')"
         xdotool mousemove $((X + 176)) $((Y + 15)) click 1
       fi
       sleep 7
       # A click on the picture (found on a first grab) pauses it.
       grab_screen
       local at; at=$("$build/bin/still_probe" "$work/shot.ppm" 2>/dev/null) || at=
       if [ -n "$at" ]; then
         local x0 y0 w0 h0; read -r _ x0 _ y0 _ w0 _ h0 _ <<<"$at"
         xdotool mousemove $((x0 + w0 / 2)) $((y0 + h0 / 4)) click 1
       fi ;;
  esac
  sleep 1.5
  grab_screen
  kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null || true
  stop_display
  local found; found=$("$build/bin/still_probe" "$work/shot.ppm" 2>>"$work/players.log") || { echo "-"; return; }
  [ -n "${ORB_BENCH_SHOTS:-}" ] && mkdir -p "$ORB_BENCH_SHOTS" && cp "$work/shot.ppm" "$ORB_BENCH_SHOTS/$player-$name-$view.ppm"
  local x y w h n; read -r _ x _ y _ w _ h _ n <<<"$found"
  # The film only: rows above the band (6/16 of the picture) and below the strip (from 12/16).
  local h1=$((h * 6 / 16)) y2=$(((h * 12 + 15) / 16)); local h2=$((h - y2))
  local regions="split[a][b];[a]crop=$w:$h1:0:0[top];[b]crop=$w:$h2:0:$y2[bottom];[top][bottom]vstack"
  local graph="[0:v]select=eq(n\\,$n),scale=flags=lanczos+accurate_rnd+full_chroma_int+full_chroma_inp:in_color_matrix=bt709:in_range=tv,format=gbrp"
  graph+=",scale=$w:$h:flags=lanczos+accurate_rnd,setsar=1,$regions,split[r1][r2];"
  graph+="[1:v]crop=$w:$h:$x:$y,format=gbrp,setsar=1,$regions,split[s1][s2];[s1][r1]psnr[p];[s2][r2]ssim[q];[p][q]hstack"
  local report; report=$(ffmpeg -hide_banner -nostats -i "$clip" -i "$work/shot.ppm" -filter_complex "$graph" -frames:v 1 -f null - 2>&1)
  local psnr ssim
  psnr=$(echo "$report" | sed -n 's/.*PSNR.* average:\([0-9.inf]*\).*/\1/p' | head -1)
  ssim=$(echo "$report" | sed -n 's/.*SSIM.* All:\([0-9.]*\).*/\1/p' | head -1)
  echo "size ${w}x$h frame $n psnr ${psnr:--} ssim ${ssim:--}"
}

field() { awk -v key="$1" '{ for (i = 1; i < NF; ++i) if ($i == key) { print $(i + 1); exit } }'; }

results=$work/results
: >"$results"
echo "run.sh: ${#cases[@]} cases, $runs runs of ${players[*]} each; load: $(cut -d' ' -f1-3 /proc/loadavg)" >&2
for case_name in "${cases[@]}"; do
  case_setup "$case_name"
  if [ "$case_name" = picture ]; then
    for name in 720p 1080p; do
      for view in window full; do
        # mpv is started paused on the frame the first player was paused on: the same picture.
        shown_frame=
        for player in "${players[@]}"; do
          line=$(picture_once "$player" "$name" "$view")
          [ -z "$shown_frame" ] && shown_frame=$(echo "$line" | field frame)
          [ "$shown_frame" = - ] && shown_frame=
          echo "  picture $name $view $player: $line" >&2
          echo "picture $player $name $view $line" >>"$work/pictures"
        done
      done
    done
    continue
  fi
  for ((run = 0; run < runs; ++run)); do
    # Turns alternate, so that neither player always runs first.
    order=("${players[@]}")
    if ((run % 2)); then order=(); for ((i = ${#players[@]} - 1; i >= 0; --i)); do order+=("${players[i]}"); done; fi
    for player in "${order[@]}"; do
      line=$(run_once "$player" "$case_name")
      echo "  $case_name $player: $line" >&2
      # Frames not shown: those dropped after the first one shown, and those before it.
      dropped=$(echo "$line" | awk '{ for (i = 1; i < NF; ++i) { if ($i == "from") f = $(i + 1); if ($i == "dropped") d = $(i + 1) }
        if (d == "-" || d == "") print "-"; else print d + f }')
      echo "$case_name $player $run cpu $(echo "$line" | field cpu) xcpu $(echo "$line" | field xcpu)" \
        "maxrss $(echo "$line" | field maxrss) written $(echo "$line" | field written) frame $(echo "$line" | field frame)" \
        "window $(echo "$line" | field window) paint $(echo "$line" | field paint) list $(echo "$line" | field list)" \
        "dropped ${dropped:--} idlerss $(echo "$line" | field idlerss) pss $(echo "$line" | field pss) uss $(echo "$line" | field uss)" \
        "missed $(echo "$line" | field missed)" >>"$results"
    done
  done
done

# Medians, min–max, and ratios paired by run.
awk -v base="${players[0]}" -v other="${players[1]:-}" -v everyone="${players[*]}" -v entries="$list_entries" '
function median(list,   sorted, n, i, j, t) {
  n = split(list, sorted, " "); if (n == 0) return "-"
  for (i = 2; i <= n; ++i) for (j = i; j > 1 && sorted[j - 1] + 0 > sorted[j] + 0; --j) { t = sorted[j]; sorted[j] = sorted[j - 1]; sorted[j - 1] = t }
  return (n % 2) ? sorted[(n + 1) / 2] : (sorted[n / 2] + sorted[n / 2 + 1]) / 2
}
function span(list,   v, n, i, lo, hi) {
  n = split(list, v, " "); if (n == 0) return "-"
  lo = hi = v[1] + 0
  for (i = 2; i <= n; ++i) { if (v[i] + 0 < lo) lo = v[i] + 0; if (v[i] + 0 > hi) hi = v[i] + 0 }
  return sprintf(fmt, lo) "–" sprintf(fmt, hi)
}
function show(list, f) { fmt = f; if (list == "") return "-"; return sprintf(f, median(list)) " (" span(list) ")" }
{
  c = $1; p = $2; r = $3
  if (!(c in seenCase)) { seenCase[c] = 1; caseOrder[++cases] = c }
  if (!((c, p) in seenPlayer)) { seenPlayer[c, p] = 1; playerOrder[c, ++nplayers[c]] = p }
  for (i = 4; i < NF; i += 2) {
    value = $(i + 1); key = $i
    if (key == "maxrss" || key == "written" || key == "idlerss" || key == "pss" || key == "uss") { if (value != "-") value = sprintf("%.1f", value / 1024) }
    if (key == "missed") { if (value != "-") missed[c, p] = missed[c, p] " " value; continue }
    v[c, p, r, key] = value
    if (value != "-") all[c, p, key] = all[c, p, key] " " value
  }
  runsOf[c] = (r + 1 > runsOf[c]) ? r + 1 : runsOf[c]
}
END {
  for (k = 1; k <= cases; ++k) {
    c = caseOrder[k]
    printf "\n%s (%d runs each; medians, min–max in brackets)\n", c, runsOf[c]
    if (c == "idle" || c == "list") {
      printf "  %-9s %-22s %-22s %-22s %-22s\n", "player", "first window s", "first paint s", "list shown s", "resident MB"
      for (j = 1; j <= nplayers[c]; ++j) { p = playerOrder[c, j]
        printf "  %-9s %-22s %-22s %-22s %-22s\n", p, show(all[c, p, "window"], "%.3f"), show(all[c, p, "paint"], "%.3f"),
          show(all[c, p, "list"], "%.3f"), show(all[c, p, "idlerss"], "%.1f") }
    } else {
      printf "  %-9s %-20s %-18s %-20s %-20s %-20s %-20s %-21s %s\n", "player", "CPU s", "X server CPU s", "peak MB",
        "PSS MB", "USS MB", "written MB", "first frame s", "frames not shown"
      for (j = 1; j <= nplayers[c]; ++j) { p = playerOrder[c, j]
        printf "  %-9s %-20s %-18s %-20s %-20s %-20s %-20s %-21s %s\n", p, show(all[c, p, "cpu"], "%.2f"), show(all[c, p, "xcpu"], "%.2f"),
          show(all[c, p, "maxrss"], "%.1f"), show(all[c, p, "pss"], "%.1f"), show(all[c, p, "uss"], "%.1f"),
          show(all[c, p, "written"], "%.1f"), show(all[c, p, "frame"], "%.3f"), show(all[c, p, "dropped"], "%d") }
      for (j = 1; j <= nplayers[c]; ++j) { p = playerOrder[c, j]
        if (missed[c, p] != "") printf "  %s missed frames, run by run:%s\n", p, missed[c, p] }
    }
    if (other == "" || !((c, other) in seenPlayer)) continue
    # Every player against the second named, run by run.
    np = split(everyone, names, " ")
    for (w = 1; w <= np; ++w) {
      me = names[w]
      if (me == other || !((c, me) in seenPlayer)) continue
      line = ""
      if (c == "idle" || c == "list") { nk = split("idlerss window", keys, " ") } else { nk = split("cpu cpu+x maxrss pss uss written frame", keys, " ") }
      for (q = 1; q <= nk; ++q) {
        key = keys[q]; ratios = ""
        for (r = 0; r < runsOf[c]; ++r) {
          if (key == "cpu+x") { a = v[c, me, r, "cpu"] + v[c, me, r, "xcpu"]; b = v[c, other, r, "cpu"] + v[c, other, r, "xcpu"]
            if (v[c, me, r, "cpu"] == "-" || v[c, other, r, "cpu"] == "-") continue }
          else { a = v[c, me, r, key]; b = v[c, other, r, key]; if (a == "-" || b == "-" || a == "" || b == "") continue }
          if (b + 0 > 0) ratios = ratios " " (a / b)
        }
        line = line sprintf("  %s %s", key, show(ratios, "%.2f"))
      }
      printf "  %s/%s, paired by run:%s\n", me, other, line
    }
  }
  if (("list", base) in seenPlayer && ("idle", base) in seenPlayer) {
    l = median(all["list", base, "idlerss"]); i0 = median(all["idle", base, "idlerss"])
    printf "\n%s: %d list entries cost %.0f bytes each (resident memory, medians, against the idle case)\n", base, entries, (l - i0) * 1024 * 1024 / entries
  }
}' "$results"

# The picture quality: each player's PSNR and SSIM, and their differences from the second
# player's (mpv at its defaults).
if [ -s "$work/pictures" ]; then
  echo
  echo "picture (paused frame against a lanczos reference of it, the film only)"
  awk -v other="${players[1]:-}" '
  { p = $2; key = $3 " " $4; for (i = 5; i < NF; i += 2) v[p, key, $i] = $(i + 1)
    if (!(key in seen)) { seen[key] = 1; order[++n] = key } if (!(p in seenP)) { seenP[p] = 1; players[++np] = p } }
  END {
    printf "  %-14s %-9s %-10s %-7s %-9s %-9s %s\n", "clip, view", "player", "size", "frame", "PSNR dB", "SSIM", "against " other
    for (k = 1; k <= n; ++k) for (j = 1; j <= np; ++j) {
      key = order[k]; p = players[j]; d = "-"
      if ((other, key, "psnr") in v && v[p, key, "psnr"] != "-" && v[other, key, "psnr"] != "-" && p != other)
        d = sprintf("%+.2f dB, %+.4f", v[p, key, "psnr"] - v[other, key, "psnr"], v[p, key, "ssim"] - v[other, key, "ssim"])
      printf "  %-14s %-9s %-10s %-7s %-9s %-9s %s\n", key, p, v[p, key, "size"], v[p, key, "frame"], v[p, key, "psnr"], v[p, key, "ssim"], d
    } }' "$work/pictures"
fi
echo
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg) (on $(nproc) cores)"
