#!/usr/bin/env bash
# A pending move on the design screen: Alt-F is refused and changes
# nothing, Alt-C keeps the cursor in the move box so that the completed
# move leaves the track on the work area; on a two-colour screen (PC 3270)
# the message line and the move prompt show.
source "$(dirname "$0")/lib.sh" "$1"
source "$(dirname "$0")/design_fixture.sh"

# x of both ends of every piece (straights) in a saved layout file, one a line.
end_xs() {
  local n at
  n=$(($(word_at "$1" 1768) - 1))
  for ((at = 1770; at < 1770 + 45 * n; at += 45)); do
    od -An -td2 -j $((at + 17)) -N 4 "$1" | tr -s ' ' '\n' | sed '/^$/d'
  done
}

# VGA, a work area of 8 ft (672): the track runs from x 42 to 630 and the
# move starts at x 546, so the move box keeps the cursor from 546 - 37 =
# 509 to 672 + 546 - 635 = 583, half the rail separation (5) kept clear
# of the edges. Alt-C goes to the box's middle, 546, where the track
# stays; the middle of the view (x 293) would take it 253 units left,
# past x 0.
make_layout vga
rm -f "$T/log"
dvn <<'S'
key 6
key Alt-M
pixels moving.pix 0 0 640 480
key Alt-F
pixels after-alt-f.pix 0 0 640 480
key Alt-C
key Alt-M
key Alt-S
key Esc
key F3
S
expect_eq "exit code" 0 $?
same moving.pix after-alt-f.pix "Alt-F during a move changes nothing on the screen"
# Alt-M's two beeps, Alt-F's one.
expect_eq "Alt-F beeps once" 3 "$(count_in_log beep)"
expect_eq "the pieces saved" 14 "$(end_xs "$W/NONAME.TRN" | wc -l)"
least=$(end_xs "$W/NONAME.TRN" | sort -n | head -n 1)
[ "$least" -ge 0 ] || fail "the moved track left the work area: an end at x $least"
expect_eq "the track's left end after Alt-C" 42 "$least"

# PC 3270 (720 x 350, two colours): the message line (rows 256 to 263)
# shows the piece's description in yellow, which is black there unless
# it is given in white; the move prompt replaces the first help line
# (rows 267 to 274) in light green, black there alike.
make_layout pc3270
dvn --adapter pc3270 <<'S'
key 6
pixels pc3270.pix 0 256 720 19
key Alt-M
pixels pc3270-move.pix 0 267 720 8
key Esc
key Esc
key F3
S
expect_eq "PC 3270 exit code" 0 $?
message=$(sed -n '1,8p' "$W/pc3270.pix" | tr -cd '1-9A-F' | wc -c)
[ "$message" -gt 100 ] || fail "PC 3270: the message line is dark ($message pixels lit)"
prompt=$(tr -cd '1-9A-F' < "$W/pc3270-move.pix" | wc -c)
[ "$prompt" -gt 200 ] || fail "PC 3270: the move prompt is dark ($prompt pixels lit)"
finish
