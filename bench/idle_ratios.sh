#!/usr/bin/env bash
# The idle figures for bench/ratios.sh: bench/idle_cpu.sh at the main menu,
# on the design screen and in a form with a blinking cursor, the three at
# once (each with its own X server), over 20 s each. Prints
# "ratio idle_<screen>_percent ..." and "ratio idle_<screen>_wakeups ...".
# Usage: bench/idle_ratios.sh [build-dir] [seconds]
# ratios-needs: dorvane
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build-bench}
seconds=${2:-20}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
pids=()
for screen in cursor menu design; do
  "$here/bench/idle_cpu.sh" --ratio "$build/dorvane" "$seconds" "$screen" >"$tmp/$screen" &
  pids+=($!)
done
status=0
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
cat "$tmp/cursor" "$tmp/menu" "$tmp/design"
exit "$status"
