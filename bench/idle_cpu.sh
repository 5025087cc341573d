#!/usr/bin/env bash
# The window run's processor use while it waits: at the main menu (nothing
# blinks), on the design screen, or in the Global Settings form (a blinking
# text cursor). Starts the program with a window on a virtual X server
# (Xvfb, installed when missing; else SDL's offscreen video driver), lets it
# settle, and reads the processor time of all its threads from
# /proc/PID/task/*/schedstat (nanoseconds: counting 10 ms ticks reads 0.00
# for everything below half a per cent) over the measuring interval, with
# the times the threads were put on a processor (their wake-ups). The
# design screen and the form are reached by typing into the window
# (xdotool, installed when missing; it needs Xvfb).
# Usage: bench/idle_cpu.sh [--ratio] [path/to/dorvane] [seconds] [menu|design|cursor]
#   seconds: at least 20 (the default). --ratio prints, in place of the
#   sentence, the lines bench/ratios.sh reads:
#     ratio idle_<screen>_percent <per cent of one core> ...
#     ratio idle_<screen>_wakeups <wake-ups a second> ...
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=bench/xvfb.sh
source "$here/bench/xvfb.sh"
ratio=
if [ "${1:-}" = --ratio ]; then
  ratio=1
  shift
fi
dvn=${1:-$here/build/dorvane}
seconds=${2:-20}
screen=${3:-menu}
min_seconds=20
case $screen in menu|design|cursor) ;; *) echo "idle_cpu: the screen is menu, design or cursor" >&2; exit 1 ;; esac
[ "$seconds" -ge "$min_seconds" ] 2>/dev/null ||
  { echo "idle_cpu: measure over at least $min_seconds s" >&2; exit 1; }
[ -x "$dvn" ] || { echo "idle_cpu: no program at $dvn (build it first)" >&2; exit 1; }

tmp=$(mktemp -d)
dvn_pid=
cleanup() {
  if [ -n "$dvn_pid" ]; then
    kill "$dvn_pid" 2>/dev/null || true
    wait "$dvn_pid" 2>/dev/null || true  # it ends by the signal
  fi
  stop_xvfb
  rm -rf "$tmp"
}
trap cleanup EXIT

if [ "$screen" != menu ]; then
  command -v xdotool >/dev/null 2>&1 || "$here/tools/install-deps.sh" xdotool >&2 || true
fi

if start_xvfb 1600x1200x24 "$tmp/xvfb.log"; then
  how="x11 on Xvfb $DISPLAY"
else
  export SDL_VIDEODRIVER=offscreen
  how="SDL offscreen driver"
fi
export SDL_AUDIODRIVER=dummy  # no sound card needed; nothing sounds while it waits

"$dvn" --home "$tmp" >"$tmp/out.log" 2>&1 &
dvn_pid=$!
sleep 3  # start-up: banner, graphics probe, cursor images, then the main menu
[ -d "/proc/$dvn_pid" ] || { echo "idle_cpu: the program ended at start-up:" >&2; cat "$tmp/out.log" >&2; exit 1; }
where="the main menu"
if [ "$screen" != menu ]; then
  [ -n "${DISPLAY:-}" ] && command -v xdotool >/dev/null 2>&1 ||
    { echo "idle_cpu: the $screen screen needs Xvfb and xdotool" >&2; exit 1; }
  window=$(xdotool search --sync --pid "$dvn_pid" | head -n 1)
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  case $screen in
    design) xdotool key --window "$window" 6; where="the design screen" ;;
    cursor) xdotool key --window "$window" 4; where="the Global Settings form (blinking cursor)" ;;
  esac
  sleep 2  # the screen drawn
fi

# Processor nanoseconds and wake-ups, summed over the threads.
usage() { cat "/proc/$dvn_pid"/task/*/schedstat | awk '{ ns += $1; runs += $3 } END { print ns, runs }'; }
threads() { ls "/proc/$dvn_pid/task" | sort | tr '\n' ' '; }
tasks0=$(threads)
t0=$(date +%s%N)
read -r ns0 runs0 < <(usage)
sleep "$seconds"
read -r ns1 runs1 < <(usage)
t1=$(date +%s%N)
tasks1=$(threads)
[ "$tasks0" = "$tasks1" ] ||
  echo "idle_cpu: threads came or went while measuring; the figure leaves out those that ended" >&2
awk -v where="$where" -v screen="$screen" -v ns="$((ns1 - ns0))" -v runs="$((runs1 - runs0))" \
    -v wall="$((t1 - t0))" -v how="$how" -v ratio="$ratio" 'BEGIN {
  s = wall / 1e9
  percent = 100 * ns / wall
  if (ratio) {
    printf "ratio idle_%s_percent %.4f over %.1f s (%s)\n", screen, percent, s, how
    printf "ratio idle_%s_wakeups %.2f over %.1f s (%s)\n", screen, runs / s, s, how
  } else {
    printf "idle at %s: %.4f%% of one core, %.2f wake-ups a second, over %.1f s (%s)\n",
           where, percent, runs / s, s, how
  }
}'
