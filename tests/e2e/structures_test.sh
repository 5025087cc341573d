#!/usr/bin/env bash
# A structure stands off the track: a track key typed right after putting
# one down lays its piece through its form at the cursor, joined to nothing
# even with its entry end on the structure's corner; the saved file joins
# no structure, and scrolling and walking from that piece never go into the
# structure (which once crashed the program).
source "$(dirname "$0")/lib.sh" "$1"
W="$T/work"
FILE="$W/NONAME.TRN"

printf 'key F3\n' | dvn
{
  track_record TRACK A 1 1200 0      # 12.00 in: 84 units
  track_record TRACK E 5 1200 600    # 84 x 42 units
} >> "$PARAM"
# A work area of 16 x 16 ft, so that F10 can scroll.
{ word 16; word 16; } | dd of="$PARAM" bs=1 seek=1658 conv=notrunc status=none

# A lone straight at (500, 100), in the view that F10 scrolls to; the
# structure at (200, 100) and a straight typed right after it, heading
# right from its corner 0 (the corners face 0, the straight's entry end
# 1800: they would meet); saved; then F10, which from the straight's far
# end must find no end in view, and the walks.
dvn <<'S'
key 6
key Ctrl-Home
key Right x500
key Down x100
type A
type 0
key Enter
key Alt-O
key Ctrl-Home
key Right x200
key Down x100
type E
type 0
key Enter
type A
type 0
key Enter
key Alt-S
key F10
key Shift-Tab
key Tab
key Esc
key F3
S
expect_eq "exit code" 0 $?
# Alt-O's two beeps, the refused scroll's and the Tab's at an open end.
expect_eq "beeps" 4 "$(count_in_log beep)"

[ -f "$FILE" ] || fail "Alt-S wrote the layout"
at0=$((1748 + 14 * 2 + 8))
count=$(($(word_at "$FILE" $((at0 - 2))) - 1))
expect_eq "pieces saved" 3 "$count"
# piece N: "slot l0 l1 l2 l3 x0 y0 a0 a1" of record N.
piece() {
  local at=$((at0 + 45 * ($1 - 1)))
  local w=($(od -An -td2 -j $((at + 7)) -N 34 "$FILE"))
  echo "$(od -An -tu1 -j $((at + 6)) -N 1 "$FILE" | tr -d ' ') ${w[1]} ${w[2]} ${w[3]} ${w[4]} ${w[5]} ${w[9]} ${w[13]} ${w[14]}"
}
for ((i = 1; i <= count; i++)); do
  read -r slot l0 l1 l2 l3 x0 y0 a0 a1 <<<"$(piece $i)"
  expect_eq "record $i (slot $slot) joined to nothing" "0 0 0 0" "$l0 $l1 $l2 $l3"
  if [ "$slot" = 0 ] && [ "$x0" = 200 ]; then
    expect_eq "the straight at the structure's corner" "100 1800 0" "$y0 $a0 $a1"
    typed=1
  fi
done
[ -n "${typed:-}" ] || fail "the straight typed at the structure starts at (200, 100)"

finish
