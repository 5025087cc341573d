#!/usr/bin/env bash
# Nothing lost on a crash: a changed layout reaches its recovery file 2 s
# after the last key (30 s after the change at the latest while keys keep
# coming), a kill -9 leaves it there and the next start offers it; a save,
# a new name, a load and an orderly quit remove it; a file that cannot be
# written is said once on the message line.
source "$(dirname "$0")/lib.sh" "$1"
W="$T/work"
LAYOUT="$W/NONAME.TRN"
KEPT="$LAYOUT.recover"
WIDTH_AT=1658   # the work area's width in a settings record
CLOCK="2027-01-03 08:00:00"

# A run fed through a pipe that stays open, so that it can be killed at
# a chosen point: start_run, then send lines, await a dump, and stop_run.
start_run() {
  rm -f "$T/fifo"
  mkfifo "$T/fifo"
  (cd "$W" && exec "$DVN" --headless --clock "$CLOCK" --home "$T/home" --script - --log "$T/log" \
    <"$T/fifo" 2>"$T/err") &
  PID=$!
  exec 3>"$T/fifo"
}
send() { printf '%s\n' "$@" >&3; }
# await DUMP: the script has come that far.
await() {
  local i
  for ((i = 0; i < 200; i++)); do [ -s "$W/$1" ] && return 0; sleep 0.05; done
  fail "the run never wrote $1"
}
# stop_run SIGNAL: the exit code in RC (the run is a child of this shell,
# not of a command substitution's).
stop_run() {
  kill -"$1" "$PID"
  wait "$PID" 2>/dev/null
  RC=$?
  exec 3>&-
}
width_kept() { [ -f "$KEPT" ] && word_at "$KEPT" $WIDTH_AT || echo none; }
# The work area's width typed into Global Settings: a change of the layout.
widen() { send "key 4" "type $1" "key Enter" "key Esc"; }

# A saved layout with key A, a straight, to start from.
key_a_saved_script | dvn --clock "$CLOCK"
expect_eq "saved" 0 $?
cp "$LAYOUT" "$T/saved.trn"
PIECES_AT=$((1748 + 14 + 6))   # the pieces header's count, behind key A

# 2 s without a key after a change: written, from the design screen too;
# 1.9 s is not enough.
start_run
widen 15
send "key 6" "type A" "type 0" "key Enter" "wait 1900" "dump early.png"
await early.png
expect_eq "not before 2 s" none "$(width_kept)"
send "wait 100" "dump written.png"
await written.png
expect_eq "written after 2 s" 15 "$(width_kept)"
expect_eq "with the piece" 2 "$(word_at "$KEPT" $PIECES_AT)"
stop_run KILL
expect_eq "kill -9" 137 "$RC"
expect_eq "the recovery file outlives the kill" 15 "$(width_kept)"
cmp -s "$LAYOUT" "$T/saved.trn" || fail "the layout file was touched"
ls "$W" | grep -q 'dvn-tmp' && fail "a temporary file was left"
cp "$KEPT" "$T/kept.trn"

# The next start offers it; Y brings the change back, still unsaved, and
# the file stays until a save, which writes what it held and removes it.
start_run
send "dump offer.txt" "key y" "key 4" "dump area.txt" "key Esc"
await area.txt
expect_eq "offered" 1 "$(grep -c "Unsaved changes of the last run were kept. Load them? (Y/N)" "$W/offer.txt")"
expect_eq "loaded" 15 "$(text_at area.txt 5 22 2)"
expect_eq "kept while unsaved" 15 "$(width_kept)"
send "key 5" "key 2" "dump saved.txt"
await saved.txt
expect_eq "saved" "Track layout saved." "$(text_at saved.txt 2 2 19)"
expect_eq "a save removes it" none "$(width_kept)"
cmp -s <(tail -c +1659 "$LAYOUT") <(tail -c +1659 "$T/kept.trn") || fail "the save differs from the kept layout"
stop_run TERM
expect_eq "SIGTERM with nothing changed" 143 "$RC"
expect_eq "nothing kept" none "$(width_kept)"

# Keys that keep coming (one a second) hold the write back, but not past
# 30 s after the change; after the write the count is current and the
# next change starts its own 2 s.
start_run
widen 12
for ((i = 0; i < 27; i++)); do send "wait 1000" "key 7"; done
send "dump typing.txt"
await typing.txt
expect_eq "held back while keys come" none "$(width_kept)"
send "wait 1000" "key 7" "wait 1000" "dump typed.txt"
await typed.txt
expect_eq "written 30 s after the change" 12 "$(width_kept)"
widen 13
send "wait 1999" "dump again-early.txt"
await again-early.txt
expect_eq "the next change waits its own 2 s" 12 "$(width_kept)"
send "wait 1" "dump again.txt"
await again.txt
expect_eq "then it is written" 13 "$(width_kept)"

# A new name: the old name's file goes, the layout is kept under the new
# one; and back. Loading over the layout (N) removes its file.
send "key 5" "key 3" "type other.trn" "key Enter" "dump renamed.txt"
await renamed.txt
expect_eq "the old name's file goes" none "$(width_kept)"
send "wait 2000" "dump renamed-kept.txt"
await renamed-kept.txt
expect_eq "kept under the new name" 13 "$(word_at "$W/other.trn.recover" $WIDTH_AT)"
send "key 3" "type NONAME.TRN" "key Enter" "wait 2000" "dump back.txt"
await back.txt
[ -e "$W/other.trn.recover" ] && fail "the name given up kept its recovery file"
expect_eq "kept under its name again" 13 "$(width_kept)"
send "key 1" "key n" "dump loaded.txt"
await loaded.txt
expect_eq "loaded over" "Track layout loaded." "$(text_at loaded.txt 2 2 20)"
expect_eq "a load removes the file of the layout it drops" none "$(width_kept)"
stop_run TERM
expect_eq "SIGTERM" 143 "$RC"

# An orderly quit that lets the changes go (N) removes the file.
start_run
widen 11
send "wait 2000" "dump quit-kept.txt"
await quit-kept.txt
expect_eq "kept before the quit" 11 "$(width_kept)"
send "key F3" "key n"
wait "$PID"
expect_eq "quit: exit code" 0 $?
exec 3>&-
expect_eq "N at the quit removes it" none "$(width_kept)"

# A directory that does not exist: said once on the message line of the
# screen that waits, not again at the next failed write.
dvn --clock "$CLOCK" <<'S'
key 5
key 3
type /no/such/dir/x.trn
key Enter
key Esc
key 4
type 10
key Enter
key Esc
wait 2000
dump cannot.txt
key 4
type 9
key Enter
key Esc
wait 2000
dump once.txt
key F3
key n
S
expect_eq "failed writes: exit code" 0 $?
said="Cannot keep the unsaved layout in x.trn.recover: No such file or directory"
expect_eq "said on the message line" "$said" "$(text_at cannot.txt 2 2 ${#said})"
expect_eq "said once" 0 "$(grep -c "Cannot keep" "$W/once.txt")"

# On the design screen, which polls, the message line says it in light red
# (colour 12) until the next key.
dvn --clock "$CLOCK" <<'S'
key 5
key 3
type /no/such/dir/y.trn
key Enter
key Esc
key 6
type A
type 0
key Enter
pixels design-before.pix 0 0 640 480
wait 2000
idle 2
pixels design-said.pix 0 0 640 480
key Right
pixels design-next.pix 0 0 640 480
key Esc
key F3
key n
S
expect_eq "design screen: exit code" 0 $?
light_red() { tr -cd 'C' <"$W/$1" | wc -c; }
[ "$(light_red design-said.pix)" -gt "$(light_red design-before.pix)" ] || fail "the design screen did not say it"
cmp -s "$W/design-before.pix" "$W/design-next.pix" || fail "the message line after the next key"
finish
