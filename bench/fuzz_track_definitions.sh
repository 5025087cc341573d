#!/usr/bin/env bash
# Fuzzes the reading of track definitions (libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) for a bounded time. Not part of the test run.
#   bench/fuzz_track_definitions.sh [SECONDS]      (default 60)
# Installs clang and its fuzzer runtime with apt-get when they are missing.
# Findings go to build-fuzz/definitions/findings/; keep each as a regression case in
# tests/tracks/track_records_test.cpp.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
out=build-fuzz/definitions
mkdir -p "$out/corpus" "$out/findings"

source bench/fuzz_build.sh
fuzz_link bench/fuzz_track_definitions.cpp "$out/fuzz_track_definitions"

# Seeds: a section of every type, an old version's, one cut short.
record() {  # NAME KEY TYPE V1 V2 MORE
  printf '%s' "$1"; head -c $((6 - ${#1})) /dev/zero; printf '%s' "$2"
  printf "\\$(printf '%03o' "$3")"
  for v in "$4" "$5" "$6"; do
    printf "\\$(printf '%03o' $((v & 255)))\\$(printf '%03o' $(((v >> 8) & 255)))"
  done
}
{ printf '\x06\x01'; record TRACK A 1 900 0 0; record TRACK B 2 1800 225 0
  record TRACK C 3 2400 150 1; record OTHER C 3 900 0 0; record TRACK D 4 600 900 1
  record OTHER D 4 650 0 0; record TRACK E 5 1200 605 0; record TRACK z 6 500 0 0
} > "$out/corpus/every-type"
{ printf '\x01'; record TRACK A 2 1800 30 0; record TRACK A 3 2000 15 1; printf 'OTH'; } \
  > "$out/corpus/old-and-cut"

"$out/fuzz_track_definitions" -max_total_time="$seconds" -max_len=512 \
  -artifact_prefix="$out/findings/" "$out/corpus"
