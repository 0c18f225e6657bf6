#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs every fuzz target of a fuzz build over its seed corpus and then on fresh input, all
# targets at once, each under AddressSanitizer and UBSan.
#
#   tests/fuzz/run.sh BUILD_DIR [SECONDS]     (default 30 s of fresh input per target)
#   ORB_FUZZ_CORPUS=DIR                      keep what each target finds in DIR/<target>
#                                            (default: a temporary folder, dropped at the end)
#   ORB_FUZZ_TARGETS="captions midi"         run only these targets
#
# A crash, a sanitizer report, a leak, a hang (over 25 s on one input) or a broken property
# fails the run: the target's report and the input (as hex) are printed, and the input is kept
# beside the build (BUILD_DIR/fuzz/crash-*), so that `BUILD_DIR/fuzz/fuzz_<target> FILE`
# replays it.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:?usage: run.sh BUILD_DIR [SECONDS]}" && pwd)
seconds=${2:-30}
targets=${ORB_FUZZ_TARGETS:-captions timeline settings asx midi skin filenames}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
corpora=${ORB_FUZZ_CORPUS:-$work/corpus}

pids=()
for name in $targets; do
  target=$build/fuzz/fuzz_$name
  [ -x "$target" ] || { echo "fuzz: $target is not built (cmake --build $build --target fuzz_targets)" >&2; exit 1; }
  mkdir -p "$corpora/$name"
  # The first folder takes the new inputs; the seed corpus is only read.
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    "$target" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=2560 -print_final_stats=1 \
      -artifact_prefix="$build/fuzz/crash-$name-" "$corpora/$name" "$here/corpus/$name" \
      >"$work/$name.log" 2>&1 &
  pids+=($!)
done

failed=0
set -- $targets
for pid in "${pids[@]}"; do
  name=$1; shift
  if wait "$pid"; then
    runs=$(awk '/stat::number_of_executed_units/ { print $NF }' "$work/$name.log")
    cover=$(grep -o 'cov: [0-9]*' "$work/$name.log" | tail -1)
    echo "fuzz $name: ${runs:-?} inputs in ${seconds} s, ${cover:-cov: ?}, no fault"
  else
    failed=1
    echo "fuzz $name: FAILED"
    sed 's/^/  | /' "$work/$name.log" | tail -60
    for input in $(sed -n 's/.*Test unit written to \(.*\)$/\1/p' "$work/$name.log" | sort -u); do
      echo "  input $input ($(stat -c %s "$input") bytes):"
      od -A x -t x1z -v "$input" | head -40 | sed 's/^/    /'
    done
  fi
done
exit $failed
