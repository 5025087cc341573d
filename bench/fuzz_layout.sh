#!/usr/bin/env bash
# Fuzzes the layout file reader (LoadLayout) with libFuzzer, AddressSanitizer
# and UndefinedBehaviorSanitizer for a bounded time; not part of the test run.
# Usage: bench/fuzz_layout.sh [SECONDS]   (default 60)
# Installs clang and libclang-rt-14-dev with apt-get when they are missing.
# Findings are left as build-layout-fuzz/crash-* files.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
build=$root/build-layout-fuzz

missing=()
command -v clang++ >/dev/null 2>&1 || missing+=(clang)
compgen -G "/usr/lib/llvm-14/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a" >/dev/null ||
  missing+=(libclang-rt-14-dev)
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then
    apt-get update && apt-get install -y "${missing[@]}"
  elif command -v sudo >/dev/null 2>&1; then
    sudo apt-get update && sudo apt-get install -y "${missing[@]}"
  else
    echo "Please install: ${missing[*]} (apt-get install ${missing[*]})" >&2
    exit 1
  fi
fi

flags="-fsanitize=address,undefined,fuzzer-no-link -O1 -g"
# The font generator runs during the build; its leaks are not ours to find.
export ASAN_OPTIONS=detect_leaks=0
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBUILD_TESTING=OFF \
  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_FLAGS="$flags" >/dev/null
cmake --build "$build" --target dvn_core
clang++ -std=c++20 -fsanitize=address,undefined,fuzzer -O1 -g -I"$root/src" \
  "$root/bench/fuzz_layout.cpp" "$build/libdvn_core.a" "$build/libdvn_platform.a" \
  $(pkg-config --libs sdl2 libpng vterm x11 cairo zlib) -lpthread -lutil -o "$build/fuzz_layout"

corpus=$build/corpus
mkdir -p "$corpus"
unset ASAN_OPTIONS
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
DVN_FUZZ_SEEDS="$corpus" "$build/fuzz_layout" "$corpus" -max_total_time="$seconds" \
  -max_len=8192 -timeout=10 -rss_limit_mb=2048 -artifact_prefix="$build/" -print_final_stats=1
