#!/usr/bin/env bash
# Fuzzes the reading of track definitions (libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) for a bounded time. Not part of the test run.
#   bench/fuzz_track_definitions.sh [SECONDS]      (default 60)
# Installs clang and its fuzzer runtime with apt-get when they are missing.
# Findings go to build-fuzz/findings/; keep each as a regression case in
# tests/tracks/track_records_test.cpp.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
out=build-fuzz
mkdir -p "$out/corpus" "$out/findings"

probe='extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }'
if ! command -v clang++ >/dev/null ||
   ! echo "$probe" | clang++ -x c++ -fsanitize=fuzzer - -o "$out/probe" 2>/dev/null; then
  if [ "$(id -u)" -eq 0 ]; then sudo=""; elif command -v sudo >/dev/null; then sudo=sudo; else
    echo "run: apt-get install clang libclang-rt-14-dev" >&2; exit 1
  fi
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq clang libclang-rt-14-dev
fi

clang++ -std=c++20 -g -O1 -Wall -Wextra -fsanitize=fuzzer,address,undefined \
  -fno-sanitize-recover=undefined -Isrc \
  bench/fuzz_track_definitions.cpp \
  src/tracks/track_records.cpp src/tracks/key_table.cpp src/tracks/key_in_use.cpp \
  src/tracks/key_lines.cpp src/tracks/measure_text.cpp \
  src/pieces/piece_list.cpp src/shell/settings.cpp \
  -o "$out/fuzz_track_definitions"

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
