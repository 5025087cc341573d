#!/usr/bin/env bash
# Builds the whole suite with AddressSanitizer (LeakSanitizer on) and
# UndefinedBehaviorSanitizer in a build directory of its own, and runs it.
# Any report fails the run: the sanitizers stop the process at the first
# fault, and every report is also kept in a log file that is checked after
# the suite, so a report from a program whose exit code a test does not
# look at still counts.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
BUILD=${DVN_SANITIZE_BUILD:-build-sanitize}
FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS="$FLAGS" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null

REPORTS=$(realpath -m "$BUILD/sanitizer-reports")
rm -rf "$REPORTS"
mkdir -p "$REPORTS"
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1:log_path=$REPORTS/asan"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:log_path=$REPORTS/ubsan"
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitize.supp:print_suppressions=0"

# The build runs the font generator, which is built with the sanitizers too.
cmake --build "$BUILD"
status=0
(cd "$BUILD" && ctest --output-on-failure -j "$(nproc)") || status=$?

if compgen -G "$REPORTS/*" >/dev/null; then
  echo "Sanitizer reports:" >&2
  for f in "$REPORTS"/*; do
    echo "== $f" >&2
    cat "$f" >&2
  done
  exit 1
fi
exit "$status"
