#!/usr/bin/env bash
# The window run's processor use while it waits at the main menu: starts
# the program with a window on a virtual X server (Xvfb, installed when
# missing; else SDL's offscreen video driver), lets it settle, and reads
# its processor time from /proc over the measuring interval.
# Usage: bench/idle_cpu.sh [path/to/dorvane] [seconds]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
dvn=${1:-$here/build/dorvane}
seconds=${2:-10}
[ -x "$dvn" ] || { echo "idle_cpu: no program at $dvn (build it first)" >&2; exit 1; }

tmp=$(mktemp -d)
xvfb_pid=
dvn_pid=
cleanup() {
  [ -n "$dvn_pid" ] && kill "$dvn_pid" 2>/dev/null && wait "$dvn_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT

command -v Xvfb >/dev/null 2>&1 || "$here/tools/install-deps.sh" xvfb || true

how=
if command -v Xvfb >/dev/null 2>&1; then
  display=99
  while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
  Xvfb ":$display" -screen 0 1600x1200x24 -nolisten tcp >"$tmp/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done
  if [ -e "/tmp/.X11-unix/X$display" ]; then
    export DISPLAY=":$display"
    unset SDL_VIDEODRIVER
    how="x11 on Xvfb :$display"
  fi
fi
if [ -z "$how" ]; then
  export SDL_VIDEODRIVER=offscreen
  how="SDL offscreen driver"
fi
export SDL_AUDIODRIVER=dummy  # no sound card needed; the menu makes no sound while it waits

"$dvn" --home "$tmp" >"$tmp/out.log" 2>&1 &
dvn_pid=$!
sleep 3  # start-up: banner, graphics probe, cursor images, then the main menu
[ -d "/proc/$dvn_pid" ] || { echo "idle_cpu: the program ended at start-up:" >&2; cat "$tmp/out.log" >&2; exit 1; }

ticks() { awk '{ print $14 + $15 }' "/proc/$dvn_pid/stat"; }
hz=$(getconf CLK_TCK)
t0=$(date +%s%N)
c0=$(ticks)
sleep "$seconds"
c1=$(ticks)
t1=$(date +%s%N)
awk -v c="$((c1 - c0))" -v hz="$hz" -v ns="$((t1 - t0))" -v how="$how" 'BEGIN {
  printf "idle at the main menu: %.2f%% of one core over %.1f s (%s)\n", 100 * c / hz / (ns / 1e9), ns / 1e9, how
}'
