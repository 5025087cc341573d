#!/usr/bin/env bash
# Work is never lost silently: the question before a quit (F3, "=", the
# window's close button) or a load drops a changed layout, with Y saving,
# N going on and Esc staying; a close inside a form or during a move; a
# signal keeping a changed layout in a recovery file, and the next start's
# question about it.
source "$(dirname "$0")/lib.sh" "$1"
W="$T/work"
LAYOUT="$W/NONAME.TRN"
WIDTH_AT=1658   # the work area's width in a settings record

# The box's second line, wherever the box stands.
asks() { grep -c "has changed since it was last saved" "$W/$1"; }

# A key defined and saved with "5", the layout saved: quitting then asks
# nothing (the script ends at F3, so a question would end it with code 3).
key_a_saved_script | dvn
expect_eq "saved layout: no question" 0 $?
expect_eq "the key in the layout file" 1200 "$(word_at "$LAYOUT" $((1748 + 8)))"

# The key edited and saved with "5", the work area changed, F3: the
# question; Esc stays where the user was; "=" asks again and Y saves.
dvn <<'S'
key 3
key 1
type 15
key Enter
key Esc
key 5
dump defs-saved.txt
key Esc
key 4
type 10
key Enter
key Esc
dump menu.txt
key F3
dump asked.txt
attrs asked.attrs
key Esc
dump stayed.txt
key =
key y
S
expect_eq "Y: exit code" 0 $?
expect_eq "definitions saved" "Track definitions saved" "$(text_at defs-saved.txt 2 2 23)"
expect_eq "F3 asks" 1 "$(asks asked.txt)"
expect_eq "the question names the file" 1 "$(grep -c "Save it to NONAME.TRN first?" "$W/asked.txt")"
expect_eq "the answers" 1 "$(grep -c "Y - save      N - do not save      ESC - go back" "$W/asked.txt")"
expect_eq "framed in the panel colours" 71 "$(attr_at asked.attrs 12 13)"
expect_eq "text in the panel colours" 70 "$(attr_at asked.attrs 11 15)"
expect_eq "Esc stays, the screen as it was" "$(cat "$W/menu.txt")" "$(cat "$W/stayed.txt")"
expect_eq "Y saved the edited key" 1500 "$(word_at "$LAYOUT" $((1748 + 8)))"
expect_eq "Y saved the work area" 10 "$(word_at "$LAYOUT" $WIDTH_AT)"

# The next start shows the edit; nothing changed, nothing asked.
printf 'key 3\ndump next.txt\nkey Esc\nkey F3\n' | dvn
expect_eq "next start: no question" 0 $?
expect_eq "next start has the edit" "A:Straight,15.00" "$(text_at next.txt 3 3 16)"

# N keeps the old file.
cp "$LAYOUT" "$T/kept.trn"
printf 'key 4\ntype 12\nkey Enter\nkey Esc\nkey F3\ndump n.txt\nkey n\n' | dvn
expect_eq "N: exit code" 0 $?
expect_eq "N asked" 1 "$(asks n.txt)"
cmp -s "$LAYOUT" "$T/kept.trn" || fail "N changed the layout file"

# same_layout A B: the same definitions, pieces and work area (the rest
# of the settings record is the program's own).
same_layout() {
  cmp -s <(tail -c +1749 "$1") <(tail -c +1749 "$2") && [ "$(word_at "$1" $WIDTH_AT)" == "$(word_at "$2" $WIDTH_AT)" ]
}

# The same name again is no change; a new name is, since the next start
# loads that file. Y saves to the new name; the old file stays.
printf 'key 5\nkey 3\nkey Enter\nkey Esc\nkey F3\n' | dvn
expect_eq "same name: no question" 0 $?
printf 'key 5\nkey 3\ntype other.trn\nkey Enter\nkey Esc\nkey F3\ndump renamed.txt\nkey y\n' | dvn
expect_eq "new name: exit code" 0 $?
expect_eq "new name asks" 1 "$(grep -c "Save it to other.trn first?" "$W/renamed.txt")"
same_layout "$W/other.trn" "$T/kept.trn" || fail "the layout under its new name"
cmp -s "$LAYOUT" "$T/kept.trn" || fail "the old file changed"

# Save/Restore "1" over a changed layout asks: Esc loads nothing, N loads.
dvn <<'S'
key 4
type 14
key Enter
key Esc
key 5
key 1
dump load-asked.txt
key Esc
dump load-stayed.txt
key 1
key n
dump loaded.txt
key Esc
key 4
dump area.txt
key Esc
key F3
S
expect_eq "load: exit code" 0 $?
expect_eq "load asks" 1 "$(asks load-asked.txt)"
expect_eq "Esc loads nothing" "$(printf '%21s' '')" "$(text_at load-stayed.txt 2 2 21)"
expect_eq "N loads" "Track layout loaded." "$(text_at loaded.txt 2 2 20)"
expect_eq "the file's work area" 10 "$(text_at area.txt 5 22 2)"

# "1" after a new name: Y saves the layout to its own file, not over the
# file about to be loaded.
dvn <<'S'
key 4
type 13
key Enter
key Esc
key 5
key 3
type NONAME.TRN
key Enter
key 1
dump own-asked.txt
key y
dump own-loaded.txt
key Esc
key F3
S
expect_eq "own file: exit code" 0 $?
expect_eq "own file named" 1 "$(grep -c "Save it to other.trn first?" "$W/own-asked.txt")"
expect_eq "own file saved" 13 "$(word_at "$W/other.trn" $WIDTH_AT)"
cmp -s "$LAYOUT" "$T/kept.trn" || fail "the file loaded was overwritten"
expect_eq "then loaded" "Track layout loaded." "$(text_at own-loaded.txt 2 2 20)"

# A file that is not there drops nothing: "1" asks nothing and says so.
printf 'key 4\ntype 12\nkey Enter\nkey Esc\nkey 5\nkey 3\ntype missing.trn\nkey Enter\nkey 1\ndump missing.txt\nkey 3\ntype NONAME.TRN\nkey Enter\nkey Esc\nkey F3\nkey n\n' | dvn
expect_eq "missing file: exit code" 0 $?
expect_eq "missing file: no question" 0 "$(asks missing.txt)"
expect_eq "missing file: said" "Cannot open layout file: No such file or directory" "$(text_at missing.txt 2 2 50)"

# The window's close button inside the edit form of a new key: the question
# over the form, a second close ignored; N quits, leaving the form as its
# Esc does: no key of type 0 is written.
rm -f "$T/log"
dvn <<'S'
key 4
type 11
key Enter
key Esc
key 3
key B
key 1
close
dump close-asked.txt
close
key n
S
expect_eq "close: exit code" 0 $?
expect_eq "the question over the form" 1 "$(grep -c "Track Section Edit Menu" "$W/close-asked.txt")"
expect_eq "close asks" 1 "$(asks close-asked.txt)"
expect_eq "one close taken" 1 "$(count_in_log close)"
expect_eq "no half-made key" "TRACK A 1 1500 0 0" "$(definitions "$PARAM")"
cmp -s "$LAYOUT" "$T/kept.trn" || fail "N wrote the layout"

# A close without a change asks nothing and quits from inside the form.
printf 'key 3\nkey C\nkey 1\nclose\n' | dvn
expect_eq "close without a change" 0 $?
expect_eq "still no half-made key" "TRACK A 1 1500 0 0" "$(definitions "$PARAM")"

# A failed save shows the error box and drops nothing.
dvn <<'S'
key 4
type 9
key Enter
key Esc
key 5
key 3
type /no/such/dir/x.trn
key Enter
key Esc
key F3
key y
dump failed.txt
key Esc
dump after-failure.txt
key F3
key n
S
expect_eq "failed save: exit code" 0 $?
expect_eq "the error box" 1 "$(grep -c "Cannot save the layout: No such file or directory" "$W/failed.txt")"
expect_eq "back in the main menu" " Main Menu " "$(text_at after-failure.txt 1 36 11)"

# The design screen: a piece laid after the save, a move pending; the close
# shows a prompt box over the screen, Esc gives the screen back with the
# move still pending; the second close, Y: saved without the move. A first
# run shows where the piece goes.
first=$((1748 + 14 + 8))   # the first piece record, behind key A and the header
rm -f "$LAYOUT"
printf 'key 6\ntype A\ntype 0\nkey Enter\nkey Alt-S\nkey Esc\nkey F3\n' | dvn
x0=$(word_at "$LAYOUT" $((first + 17)))
rm -f "$LAYOUT"
dvn <<'S'
key 6
type A
type 0
key Enter
key Alt-S
key F3
key Alt-M
key Right x84
dump move.png
close
dump prompt.png
key Esc
dump move-again.png
close
key y
S
expect_eq "design screen: exit code" 0 $?
cmp -s "$W/move.png" "$W/prompt.png" && fail "no prompt box on the design screen"
cmp -s "$W/move.png" "$W/move-again.png" || fail "Esc did not give the screen back"
expect_eq "two pieces saved" 3 "$(word_at "$LAYOUT" $((first - 2)))"
expect_eq "not moved" "$x0" "$(word_at "$LAYOUT" $((first + 17)))"

# Signals: the run is fed through a pipe that stays open; the signal comes
# once the script's last dump is written.
signal_run() {
  local fifo="$T/fifo" pid rc i
  rm -f "$fifo" "$W/ready.txt"
  mkfifo "$fifo"
  set -m   # a job of its own, so that SIGINT is not ignored by it
  (cd "$W" && exec "$DVN" --headless --home "$T/home" --script - --log "$T/log" <"$fifo" 2>"$T/err") &
  pid=$!
  set +m
  exec 3>"$fifo"
  printf '%s\ndump ready.txt\n' "$2" >&3
  for ((i = 0; i < 200; i++)); do [ -s "$W/ready.txt" ] && break; sleep 0.05; done
  kill -"$1" "$pid"
  wait "$pid"
  rc=$?
  exec 3>&-
  echo "$rc"
}

cp "$LAYOUT" "$T/before-signal.trn"
rc=$(signal_run TERM $'key 4\ntype 15\nkey Enter\nkey Esc')
expect_eq "SIGTERM: exit code" 143 "$rc"
expect_eq "kept in the recovery file" 15 "$(word_at "$LAYOUT.recover" $WIDTH_AT)"
cmp -s "$LAYOUT" "$T/before-signal.trn" || fail "the signal touched the layout file"
expect_eq "the parameter file written as a quit does" 15 "$(word_at "$PARAM" $WIDTH_AT)"
expect_eq "said on standard error" 1 "$(grep -c "the unsaved layout is kept in $LAYOUT.recover" "$T/err")"

# The next start asks; N leaves the recovery file, and nothing has changed.
printf 'dump recovery.txt\nkey n\nkey F3\n' | dvn
expect_eq "N: exit code" 0 $?
expect_eq "the start's question" 1 \
  "$(grep -c "Unsaved changes of the last run were kept. Load them? (Y/N)" "$W/recovery.txt")"
[ -f "$LAYOUT.recover" ] || fail "N removed the recovery file"

# Y loads it under the layout's own name, changed: F3 asks.
printf 'key y\ndump recovered.txt\nkey 4\ndump recovered-area.txt\nkey Esc\nkey F3\ndump recovered-quit.txt\nkey n\n' | dvn
expect_eq "Y: exit code" 0 $?
expect_eq "the recovered work area" 15 "$(text_at recovered-area.txt 5 22 2)"
expect_eq "recovered and changed" 1 "$(asks recovered-quit.txt)"
expect_eq "the layout's own name" "$LAYOUT" "$(string_at "$PARAM" 1666 80)"

# Once the layout file is newer, nothing is offered; a signal with nothing
# changed keeps nothing.
touch "$LAYOUT"
rm -f "$LAYOUT.recover"
rc=$(signal_run HUP 'dump nothing.txt')
expect_eq "SIGHUP: exit code" 129 "$rc"
[ -e "$LAYOUT.recover" ] && fail "a recovery file without a change"
rc=$(signal_run INT $'key 4\ntype 7\nkey Enter\nkey Esc')
expect_eq "SIGINT: exit code" 130 "$rc"
expect_eq "SIGINT kept the change" 7 "$(word_at "$LAYOUT.recover" $WIDTH_AT)"
finish
