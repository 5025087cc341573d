#!/usr/bin/env bash
# The off-track forms of new pieces on the design screen: a field that
# holds no number is refused, and the form opens by the cursor on the
# screen, never over the rulers.
source "$(dirname "$0")/lib.sh" "$1"
W="$T/work"

with_straight_a

# The cursor in the upper-left corner of the design area; the form of the
# straight read while it waits.
dvn <<'S'
key 6
key Ctrl-Home
pixels before.pix 0 0 640 480
type A
pixels form.pix 0 0 640 480
type 90.25
key Enter
key Delete x5
type abc
key Enter
dump second.png
key Esc
key Alt-S
key Esc
key F3
S
expect_eq "exit code" 0 $?
# VGA: the design area's upper-left pixel, where the cursor stands, is
# (10, 28) on the screen; the ruler and the frame lie above and left of it.
same_rows() { cmp -s <(sed -n "$2p" "$W/before.pix" | cut -c"$3") <(sed -n "$2p" "$W/$1" | cut -c"$3"); }
same_rows form.pix 1,28 1-640 || fail "the form leaves the ruler and the frame above the area as they were"
same_rows form.pix 1,364 1-10 || fail "the form leaves the frame left of the area as it was"
expect_eq "the form's top edge from 2 pixels right of and below the cursor" "$(repeat F 200)" "$(pixel_run form.pix 12 30 200)"
expect_eq "its left edge" "$(repeat F 20)" "$(pixel_column form.pix 12 30 20)"
# 90.25 refused, then abc refused too (no piece at 90 degrees): Esc leaves
# the form, and the layout saved is empty.
FILE="$W/NONAME.TRN"
if [ -f "$FILE" ]; then
  expect_eq "90.25, then abc: no piece" 1 "$(word_at "$FILE" $(($(stat -c %s "$FILE") - 2)))"
else
  fail "Alt-S saved the layout: the design screen was still there"
fi

finish
