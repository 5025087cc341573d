#!/usr/bin/env bash
# One rule of where an end may lie on the work area, half the rail
# separation (1.38 in: 5 units) from every edge: a group moved as far as
# the move box lets it lies where pieces may be laid; Global Settings takes
# no size the layout's pieces do not fit by it, but always the size the
# layout has; a file with an end nearer the edge still loads.
source "$(dirname "$0")/lib.sh" "$1"
W="$T/work"

with_straight_a

# piece_count FILE: the pieces of a saved layout (one key defined).
HEADER=$((1748 + 14 + 8))
piece_count() { echo $(($(word_at "$1" $((HEADER - 2))) - 1)); }
# piece_y FILE N END: y of end END of record N.
piece_y() { word_at "$1" $((HEADER + 45 * ($2 - 1) + 25 + 2 * $3)); }

# A 7 x 4 ft work area, all of it in view. A straight moved to the move
# box's lower-right corner, then another laid from its near end along the
# lower edge (F3 after Shift-Tab).
dvn <<'S'
key 4
type 7
key Tab
type 4
key Enter
key Esc
key 6
key Ctrl-Home
key Right x200
key Down x100
type A
type 0
key Enter
key Alt-M
key Ctrl-End
key Alt-M
key Shift-Tab
key F3
key Alt-S
key Esc
key F3
S
expect_eq "move: exit code" 0 $?
FILE="$W/NONAME.TRN"
expect_eq "move: no refusal (two beeps for Alt-M)" 2 "$(count_in_log beep)"
expect_eq "move: both straights saved" 2 "$(piece_count "$FILE")"
expect_eq "move: the moved one 5 units above the lower edge" 331 "$(piece_y "$FILE" 1 0)"
expect_eq "move: the one laid after it too" 331 "$(piece_y "$FILE" 2 0)"

# An 8 ft deep area and a straight 2 units above the 4-ft line: a depth of
# 4 would put its rails across the edge.
rm -f "$FILE" "$T/log"
dvn <<'S'
key 4
type 8
key Tab
type 8
key Enter
key Esc
key 6
key Ctrl-Home
key Right x200
key PgDn
key Up
type A
type 0
key Enter
key Alt-S
key Esc
key 4
key Tab
type 4
key Enter
dump depth.txt
key Esc
key F3
key n
S
expect_eq "depth: exit code" 0 $?
expect_eq "depth: the straight laid at y 334" "334 334" "$(piece_y "$FILE" 1 0) $(piece_y "$FILE" 1 1)"
expect_eq "depth: 4 refused" "Work area value less than current layout max depth." "$(text_at depth.txt 2 2 51)"
expect_eq "depth: the least depth shown" " 5" "$(text_at depth.txt 5 37 2)"

# The same layout in a file of 8 x 4 ft, as an earlier version could write
# it: it loads, the design screen shows the straight, and Global Settings
# takes its depth of 4 as it is.
word 4 | dd of="$FILE" bs=1 seek=1660 conv=notrunc status=none
rm -f "$T/log"
dvn <<'S'
dump band-start.txt
key 4
key Tab
type 4
key Enter
dump band-depth.txt
key Esc
key F3
S
expect_eq "band: exit code" 0 $?
expect_eq "band: loaded" "Track layout loaded." "$(text_at band-start.txt 2 2 20)"
expect_eq "band: its depth taken" "" "$(text_at band-depth.txt 2 2 51 | tr -d ' ')"
expect_eq "band: depth 4" " 4" "$(text_at band-depth.txt 5 37 2)"
expect_eq "band: no beep" 0 "$(count_in_log beep)"

finish
