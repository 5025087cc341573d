#!/usr/bin/env bash
# The window's ratios for bench/ratios.sh: runs window_bench --ratios on a
# virtual X server of its own (Xvfb, installed when missing), so that the
# repaint is timed from the key to pixels in the X server.
# Usage: bench/window_ratios.sh [build-dir] [window_bench arguments...]
# ratios-needs: window_bench
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build-bench}
shift || true
program=$build/bench/window_bench
[ -x "$program" ] || { echo "window_ratios: no program $program (build it first)" >&2; exit 1; }
command -v Xvfb >/dev/null 2>&1 || "$here/tools/install-deps.sh" xvfb >&2 || true
command -v Xvfb >/dev/null 2>&1 || { echo "window_ratios: Xvfb is needed" >&2; exit 1; }

tmp=$(mktemp -d)
xvfb_pid=
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT

# The screen holds the largest window measured (1440 x 1080).
display=99
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1600x1200x24 -nolisten tcp >"$tmp/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done
[ -e "/tmp/.X11-unix/X$display" ] || { echo "window_ratios: Xvfb did not start" >&2; cat "$tmp/xvfb.log" >&2; exit 1; }

export DISPLAY=":$display"
unset SDL_VIDEODRIVER
export SDL_AUDIODRIVER=dummy
"$program" --ratios "$@"
