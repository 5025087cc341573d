#!/usr/bin/env bash
# Fuzzes the layout file reader (LoadLayout) with libFuzzer, AddressSanitizer
# and UndefinedBehaviorSanitizer for a bounded time; not part of the test run.
# Usage: bench/fuzz_layout.sh [SECONDS]   (default 60)
# Installs clang and libclang-rt-14-dev with apt-get when they are missing.
# Findings are left as build-fuzz/crash-* files.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
source "$root/bench/fuzz_build.sh"
build=$fuzz_dir
fuzz_link "$root/bench/fuzz_layout.cpp" "$build/fuzz_layout"

corpus=$build/corpus
mkdir -p "$corpus"
unset ASAN_OPTIONS
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
DVN_FUZZ_SEEDS="$corpus" "$build/fuzz_layout" "$corpus" -max_total_time="$seconds" \
  -max_len=8192 -timeout=10 -rss_limit_mb=2048 -artifact_prefix="$build/" -print_final_stats=1
