#!/usr/bin/env bash
# The window's ratios for bench/ratios.sh: runs window_bench --ratios on a
# virtual X server of its own (Xvfb, installed when missing), so that the
# repaint is timed from the key to pixels in the X server.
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
"$program" --ratios "$@"
