#!/usr/bin/env bash
# The window run's processor use while it waits at the main menu, or on the
# design screen: starts the program with a window on a virtual X server
# (Xvfb, installed when missing; else SDL's offscreen video driver), lets it
# settle, and reads its processor time from /proc over the measuring
# interval. The design screen is reached by typing "6" into the window
# (xdotool, installed when missing; it needs Xvfb).
# Usage: bench/idle_cpu.sh [path/to/dorvane] [seconds] [menu|design]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
dvn=${1:-$here/build/dorvane}
seconds=${2:-10}
screen=${3:-menu}
case $screen in menu|design) ;; *) echo "idle_cpu: the screen is menu or design" >&2; exit 1 ;; esac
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
if [ "$screen" = design ]; then
  command -v xdotool >/dev/null 2>&1 || "$here/tools/install-deps.sh" xdotool || true
fi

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
where="the main menu"
if [ "$screen" = design ]; then
  [ -n "${DISPLAY:-}" ] && command -v xdotool >/dev/null 2>&1 ||
    { echo "idle_cpu: the design screen needs Xvfb and xdotool" >&2; exit 1; }
  window=$(xdotool search --sync --pid "$dvn_pid" | head -n 1)
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  xdotool key --window "$window" 6
  sleep 2  # the design screen drawn
  where="the design screen"
fi

ticks() { awk '{ print $14 + $15 }' "/proc/$dvn_pid/stat"; }
hz=$(getconf CLK_TCK)
t0=$(date +%s%N)
c0=$(ticks)
sleep "$seconds"
c1=$(ticks)
t1=$(date +%s%N)
awk -v where="$where" -v c="$((c1 - c0))" -v hz="$hz" -v ns="$((t1 - t0))" -v how="$how" 'BEGIN {
  printf "idle at %s: %.2f%% of one core over %.1f s (%s)\n", where, 100 * c / hz / (ns / 1e9), ns / 1e9, how
}'
