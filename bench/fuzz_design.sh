#!/usr/bin/env bash
# Fuzzes the design screen: the real program, built with AddressSanitizer
# (LeakSanitizer on) and UndefinedBehaviorSanitizer in build-design-fuzz/,
# run headless many times in parallel with random key scripts over the
# design screen's keys, from an empty layout, a 40-piece and a 5,000-piece
# layout (structures, switches and crossovers among them) and damaged
# layout files, on the VGA, CGA and Hercules adapters. Not part of the test
# run.
# Usage: bench/fuzz_design.sh [RUNS [LINES [JOBS]]]   (default 26000 900 10)
#        bench/fuzz_design.sh --summary   the figures of the last fuzz, or
#                                         of the one still running
# In build-design-fuzz/out: results.txt, one line a run (number, start
# layout, adapter, script lines, exit code, verdict, sanitizer reports);
# failures/N/ with the script, the start layout (start.trn), the adapter,
# the log and standard error (the sanitizers' reports) of every run that
# crashed, hung, reported or ended otherwise; summary.txt. A run is
# replayed in a fresh directory:
#   mkdir -p R/home R/work && cp failures/N/start.trn R/work/NONAME.TRN &&
#   cd R/work && build-design-fuzz/dorvane --headless \
#     --adapter "$(cat failures/N/adapter)" --home ../home --script failures/N/script
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-design-fuzz
out=$build/out

summary() {
  local results=$out/results.txt
  [ -f "$results" ] || { echo "no fuzz results in $out" >&2; return 1; }
  local started now
  started=$(cat "$out/started")
  now=$(date +%s)
  [ -f "$out/finished" ] && now=$(cat "$out/finished")
  awk -v secs=$((now - started)) '
    { runs++; lines += $4; reports += $7; if ($7 > 0) reported++; verdicts[$6]++ }
    END {
      printf "runs %d, script lines %d, crashes %d, sanitizer reports %d (in %d runs), hangs %d, other exits %d, %d s\n",
        runs, lines, verdicts["crash"], reports, reported, verdicts["hang"], verdicts["exit"], secs
    }' "$results"
}

if [ "${1:-}" = "--summary" ]; then
  summary
  exit
fi
runs=${1:-26000}
lines=${2:-900}
jobs=${3:-10}

flags="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
# The font generator runs during the build; its leaks are not ours to find.
ASAN_OPTIONS=detect_leaks=0 cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DBUILD_TESTING=OFF -DDVN_DESIGN_FUZZ=ON -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
ASAN_OPTIONS=detect_leaks=0 cmake --build "$build" --target dorvane fuzz_design_gen

rm -rf "$out"
mkdir -p "$out/layouts" "$out/runs" "$out/failures"
ASAN_OPTIONS=detect_leaks=0 "$build/fuzz_design_gen" layouts "$out/layouts"
date +%s > "$out/started"

export DVN=$build/dorvane GEN=$build/fuzz_design_gen OUT=$out LINES=$lines
export SUPP=$root/tests/sanitize.supp
# The 5,000-piece layout starts a run in four; the damaged files share one.
export STARTS="empty small large joined_structure large small bytes large cut one_sided past_end large"
export ADAPTERS="vga cga herc"

run_one() {
  local n=$1 dir=$OUT/runs/$1
  local -a starts=($STARTS) adapters=($ADAPTERS)
  local start=${starts[n % ${#starts[@]}]}
  local adapter=${adapters[(n / ${#starts[@]}) % ${#adapters[@]}]}
  mkdir -p "$dir/home" "$dir/work"
  cp "$OUT/layouts/$start.trn" "$dir/start.trn"
  cp "$dir/start.trn" "$dir/work/NONAME.TRN"
  "$GEN" script "$n" "$LINES" > "$dir/script"
  local rc=0
  (cd "$dir/work" &&
    ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:abort_on_error=0" \
    UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
    LSAN_OPTIONS="suppressions=$SUPP:print_suppressions=0" \
    timeout -s KILL 600 "$DVN" --headless --adapter "$adapter" --home "$dir/home" \
      --script "$dir/script" --log "$dir/log" >/dev/null 2>"$dir/stderr") || rc=$?
  # Every sanitizer report begins with one of these lines on standard error.
  local reports verdict
  reports=$(grep -c -E -e '^==[0-9]+==ERROR: ' -e 'runtime error: ' "$dir/stderr" || true)
  # A sanitizer turns a fault into a report and an exit of 1.
  if [ "$rc" -eq 137 ]; then verdict=hang
  elif [ "$rc" -gt 128 ] || grep -qs -e 'SEGV on unknown' -e 'deadly signal' "$dir/stderr"; then
    verdict=crash
  elif [ "$reports" -gt 0 ]; then verdict=report
  elif [ "$rc" -eq 3 ] || [ "$rc" -eq 0 ]; then verdict=ok   # the script ended, or a quit
  else verdict=exit
  fi
  echo "$n $start $adapter $(wc -l < "$dir/script") $rc $verdict $reports" >> "$OUT/results.txt"
  if [ "$verdict" = ok ]; then
    rm -rf "$dir"
  else
    echo "$adapter" > "$dir/adapter"
    mv "$dir" "$OUT/failures/$n"
  fi
}
export -f run_one

seq 0 $((runs - 1)) | xargs -P "$jobs" -I{} bash -c 'run_one {}'
date +%s > "$out/finished"
summary | tee "$out/summary.txt"
