#!/usr/bin/env bash
# The window's ratios for bench/ratios.sh: runs window_bench --ratios on a
# virtual X server of its own (Xvfb, installed when missing), so that the
# repaint is timed from the key to pixels in the X server. The server and
# the program keep to one processor, the one that was the most idle a
# moment before: moved between processors by the scheduler, a repaint's
# round trips to the server take from one to two times as long from one
# run to the next, and on two processors a virtual machine's host may slow
# one of them for seconds at a time, which shifts every pair of a ratio
# toward the side that works more on that one (seen from 0.6 to 2.0 on the
# same build). A repaint waits on the server at every step, so one
# processor takes nothing from either side.
# Usage: bench/window_ratios.sh [build-dir] [window_bench arguments...]
# ratios-needs: window_bench
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=bench/xvfb.sh
source "$here/bench/xvfb.sh"
build=${1:-$here/build-bench}
shift || true
program=$build/bench/window_bench
[ -x "$program" ] || { echo "window_ratios: no program $program (build it first)" >&2; exit 1; }
tmp=$(mktemp -d)
cleanup() {
  stop_xvfb
  rm -rf "$tmp"
}
trap cleanup EXIT

# The screen holds the largest window measured (1440 x 1080).
start_xvfb 1600x1200x24 "$tmp/xvfb.log" ||
  { echo "window_ratios: no Xvfb" >&2; cat "$tmp/xvfb.log" >&2 2>/dev/null; exit 1; }
export SDL_AUDIODRIVER=dummy

# The processors, most idle first, over half a second.
idle_processors() {
  local before after
  before=$(grep '^cpu[0-9]' /proc/stat)
  sleep 0.5
  after=$(grep '^cpu[0-9]' /proc/stat)
  paste <(echo "$before") <(echo "$after") |
    awk '{ n = NF / 2; print $(n + 5) - $5, substr($1, 4) }' | sort -rn | awk '{ print $2 }'
}
pin=()
if command -v taskset >/dev/null 2>&1; then
  mapfile -t quiet < <(idle_processors)
  if [ "${#quiet[@]}" -ge 1 ] && taskset -pc "${quiet[0]}" "$xvfb_pid" >/dev/null 2>&1; then
    pin=(taskset -c "${quiet[0]}")
  fi
fi
[ ${#pin[@]} -gt 0 ] && echo "window_ratios: the X server and the program on processor ${quiet[0]}" >&2
"${pin[@]}" "$program" --ratios "$@"
