#!/usr/bin/env bash
# The idle figures for bench/ratios.sh: bench/idle_cpu.sh at the main menu,
# on the design screen and in a form with a blinking cursor, one after the
# other (each with its own X server; run at once, three servers and three
# programs take from each other's caches), over 20 s each. Prints
# "ratio idle_<screen>_percent ..." and "ratio idle_<screen>_wakeups ...".
# Usage: bench/idle_ratios.sh [build-dir] [seconds]
# ratios-needs: dorvane
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build-bench}
seconds=${2:-20}
status=0
for screen in cursor menu design; do
  "$here/bench/idle_cpu.sh" --ratio "$build/dorvane" "$seconds" "$screen" || status=1
done
exit "$status"
