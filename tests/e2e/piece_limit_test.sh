#!/usr/bin/env bash
# The largest layout a file can hold, 32766 pieces: on the design screen
# the next piece is refused with the out-of-memory box, and the layout
# still saves.
source "$(dirname "$0")/lib.sh" "$1"
W="$T/work"

with_straight_a

# One straight, saved; its file then grown to the limit with copies of its
# record, none joined to another.
dvn <<'S'
key 6
key Ctrl-Home
key Right x100
key Down x100
type A
type 0
key Enter
key Alt-S
key Esc
key F3
S
expect_eq "one straight: exit code" 0 $?
ONE="$W/NONAME.TRN"
at0=$(($(stat -c %s "$ONE") - 45))
expect_eq "one straight saved" 2 "$(word_at "$ONE" $((at0 - 2)))"
MAX=32766
{
  head -c $((at0 - 2)) "$ONE"
  word $((MAX + 1))
} > "$T/BIG.TRN"
tail -c 45 "$ONE" > "$T/rec"
for ((i = 0; i < 15; i++)); do cat "$T/rec" "$T/rec" > "$T/rec2" && mv "$T/rec2" "$T/rec"; done
head -c $((45 * MAX)) "$T/rec" >> "$T/BIG.TRN"
cp "$T/BIG.TRN" "$ONE"

# Loaded at the start (the cursor on the last straight's far end) and saved
# under another name: the piece typed, and F3, are refused with the error
# box (Esc closes it), and Alt-S writes the 32766.
dvn <<'S'
dump loaded.txt
key 5
key 3
key Shift-F10
type OUT.TRN
key Enter
key Esc
key 6
type A
pixels refused.pix 20 40 560 300
key Esc
key F3
pixels repeat.pix 20 40 560 300
key Esc
key Alt-S
key Esc
key F3
S
expect_eq "limit: exit code" 0 $?
expect_eq "limit: loaded" "Track layout loaded." "$(text_at loaded.txt 2 2 20)"
# The error box: a frame line inside the design area, wider than anything
# the layout draws there.
longest_run() { awk '{ n = 0; for (i = 1; i <= length($0); i++) { c = substr($0, i, 1); if (c != "0" && c == p) n++; else n = 1; p = c; if (n > best) best = n } } END { print best + 0 }' "$W/$1"; }
for shot in refused repeat; do
  [ -f "$W/$shot.pix" ] || { fail "$shot: no picture (the design screen was left)"; continue; }
  run=$(longest_run $shot.pix)
  [ "$run" -gt 190 ] || fail "$shot: the error box is shown (longest line $run pixels)"
done
OUT="$W/OUT.TRN"
[ -f "$OUT" ] || fail "Alt-S saved the layout after the refused piece"
[ -f "$OUT" ] && expect_eq "limit: pieces saved" $((MAX + 1)) "$(word_at "$OUT" $((at0 - 2)))"
[ -f "$OUT" ] && expect_eq "limit: file size" "$(stat -c %s "$T/BIG.TRN")" "$(stat -c %s "$OUT")"

finish
