#!/usr/bin/env bash
# A signal while the command processor ("4 - Escape to DOS", headless
# $DORVANE_SHELL) runs ends the run at once: the shell's process group gets
# SIGHUP, and SIGKILL 2 s later when it is still there; a changed layout is
# kept in its recovery file and the exit code is 128 + the signal.
source "$(dirname "$0")/lib.sh" "$1"
W="$T/work"
LAYOUT="$W/NONAME.TRN"
WIDTH_AT=1658   # the work area's width in a settings record

# shell_script FILE [HUP-IGNORED]: a shell that runs a long sleep as a
# child of its own and notes both process numbers.
shell_script() {
  {
    echo '#!/bin/sh'
    [ -n "${2:-}" ] && echo "trap '' HUP"
    echo "sleep 30 & echo \$! > '$T/sleep.pid'"
    echo "echo \$\$ > '$T/shell.pid'"
    echo 'wait $!'
  } >"$1"
  chmod +x "$1"
}

# gone PID: the process has ended (a zombie has ended too), or does within
# a second: the run waits only for the shell itself, not for its child's
# last moments.
gone() {
  local s i
  for ((i = 0; i < 20; i++)); do
    s=$(ps -o stat= -p "$1" 2>/dev/null)
    [ -z "$s" ] || [[ $s == Z* ]] && return 0
    sleep 0.05
  done
  return 1
}

# escape_and_signal SHELL SIGNAL WIDTH: a change (the work area's width),
# then "4" in Save/Restore; once the shell runs, the signal. Sets RC and
# SECONDS_TAKEN.
escape_and_signal() {
  local i start
  rm -f "$T/fifo" "$T/shell.pid" "$T/sleep.pid" "$LAYOUT.recover"
  mkfifo "$T/fifo"
  (cd "$W" && DORVANE_SHELL="$1" exec "$DVN" --headless --home "$T/home" --script - --log "$T/log" \
    <"$T/fifo" 2>"$T/err") &
  local pid=$!
  exec 3>"$T/fifo"
  printf 'key 4\ntype %s\nkey Enter\nkey Esc\nkey 5\nkey 4\n' "$3" >&3
  for ((i = 0; i < 200; i++)); do [ -s "$T/shell.pid" ] && [ -s "$T/sleep.pid" ] && break; sleep 0.05; done
  [ -s "$T/shell.pid" ] || fail "the shell never ran"
  start=$(date +%s%N)
  kill -"$2" "$pid"
  wait "$pid"
  RC=$?
  SECONDS_TAKEN=$((($(date +%s%N) - start) / 1000000000))
  exec 3>&-
}

shell_script "$T/hup-ends.sh"
escape_and_signal "$T/hup-ends.sh" TERM 15
expect_eq "SIGTERM: exit code" 143 "$RC"
[ "$SECONDS_TAKEN" -lt 2 ] || fail "SIGTERM took $SECONDS_TAKEN s: it waited for the shell"
gone "$(cat "$T/shell.pid")" || fail "the shell outlived the run"
gone "$(cat "$T/sleep.pid")" || fail "the shell's child outlived the run"
expect_eq "the layout kept" 15 "$(word_at "$LAYOUT.recover" $WIDTH_AT)"
expect_eq "logged" "signal 15" "$(grep -x 'signal 15' "$T/log")"

# A shell that ignores SIGHUP is killed 2 s later.
shell_script "$T/hup-ignored.sh" ignored
escape_and_signal "$T/hup-ignored.sh" HUP 14
expect_eq "SIGHUP: exit code" 129 "$RC"
[ "$SECONDS_TAKEN" -ge 2 ] && [ "$SECONDS_TAKEN" -lt 6 ] || fail "SIGHUP took $SECONDS_TAKEN s, not 2"
gone "$(cat "$T/shell.pid")" || fail "the shell that ignores SIGHUP outlived the run"
gone "$(cat "$T/sleep.pid")" || fail "its child outlived the run"
expect_eq "the layout kept after SIGHUP" 14 "$(word_at "$LAYOUT.recover" $WIDTH_AT)"
finish
