#!/usr/bin/env bash
# Laying track on the design screen by key script only: an oval of
# straights and curves that closes on itself, a siding through a switch, a
# crossover and a structure put down off the track; saved with Alt-S, the
# file read back piece by piece, and the layout back at the next start.
source "$(dirname "$0")/lib.sh" "$1"
W="$T/work"

printf 'key F3\n' | dvn
{
  track_record TRACK A 1 1200 0          # 12.00 in: 84 units
  track_record TRACK B 2 1800 450        # radius 18.00 in (126 units), 45 degrees
  track_record TRACK C 3 2400 150 1; track_record OTHER C 3 900 0
  track_record TRACK D 4 600 300 1; track_record OTHER D 4 650 0
  track_record TRACK E 5 1200 605
} >> "$PARAM"

# The oval from (150, 40) heading right: two straights, four right curves,
# two straights, four right curves, the last closing on the first straight.
oval="type A
type 0
key Enter
type A
$(printf 'type B\ntype r\n%.0s' 1 2 3 4)
type A
type A
$(printf 'type B\ntype r\n%.0s' 1 2 3 4)"
dvn <<S
key 6
key Ctrl-Home
key Right x150
key Down x40
$oval
pixels oval.pix 0 0 640 480
key Tab x12
pixels round.pix 0 0 640 480
key Alt-O
key Ctrl-Home
key Right x200
key Down x150
type C
type 0
key Enter
type r
key Enter
type b
key Enter
type A
key Alt-O
key Down x60
type D
type 0
key Enter
type l
key Enter
key Alt-O
key Right x120
type E
type 0
key Enter
key F3
key Alt-S
key Esc
key F3
S
expect_eq "exit code" 0 $?
# Only the two beeps of each Alt-O: no piece was refused.
expect_eq "beeps" 6 "$(count_in_log beep)"
same_pixels() { cmp -s "$W/$1" "$W/$2" || fail "$3"; }
same_pixels oval.pix round.pix "twelve Tabs go round the oval back to the same end"

# The file: the pieces newest first, 45 bytes each after the header.
FILE="$W/NONAME.TRN"
[ -f "$FILE" ] || fail "Alt-S wrote the layout"
defs=$(( $(grep -c . <<<"$(definitions "$PARAM")") ))
at0=$((1748 + 14 * defs + 8))
count=$(($(word_at "$FILE" $((at0 - 2))) - 1))
expect_eq "pieces saved" 16 "$count"
# piece N: record N (1-based) as "slot hand l0 l1 l2 l3 x0..x3 y0..y3 a0..a3".
piece() {
  local at=$((at0 + 45 * ($1 - 1)))
  echo "$(od -An -tu1 -j $((at + 6)) -N 1 "$FILE" | tr -d ' ') $(od -An -td2 -j $((at + 7)) -N 34 "$FILE" | tr -s ' \n' '  ')"
}
pieces=$(for ((i = 1; i <= count; i++)); do piece $i; done)
slots=$(awk '{print $1}' <<<"$pieces" | sort | uniq -c | awk '{printf "%s:%s ", $2, $1}')
expect_eq "pieces by key" "0:5 1:8 2:1 3:1 4:1 " "$slots"
# The oval's first straight starts at the cursor, (150, 40), heading right.
first=$(awk '$1 == 0 && $7 == 150 && $11 == 40' <<<"$pieces")
[ -n "$first" ] || fail "the first straight at (150, 40)"
read -r _ _ l0 l1 _ _ x0 x1 _ _ y0 y1 _ _ a0 a1 _ _ <<<"$first"
expect_eq "first straight's ends" "150 40 234 40" "$x0 $y0 $x1 $y1"
expect_eq "first straight's directions" "1800 0" "$a0 $a1"
[ "$l0" -ne 0 ] || fail "the oval closes on the first straight's end 0"
[ "$l1" -ne 0 ] || fail "the first straight joined at its end 1"
# Every curve of the oval: its ends 126 x sqrt(2 - sqrt 2) = 96.4 units
# apart (the chord of 45 degrees), its directions 45 degrees apart.
while read -r _ _ _ _ _ _ cx0 cx1 _ _ cy0 cy1 _ _ ca0 ca1 _ _; do
  awk -v x0="$cx0" -v y0="$cy0" -v x1="$cx1" -v y1="$cy1" -v a0="$ca0" -v a1="$ca1" 'BEGIN {
    d = sqrt((x1 - x0) ^ 2 + (y1 - y0) ^ 2)
    turn = (a1 - (a0 + 1800) + 7200) % 3600
    if (d < 95.4 || d > 97.4) { print "chord " d; exit 1 }
    if (turn != 3150) { print "turn " turn; exit 1 }
  }' || fail "curve ($cx0,$cy0)-($cx1,$cy1) at $ca0/$ca1 is not 18 in / 45 degrees to the right"
done < <(awk '$1 == 1' <<<"$pieces")
# Every join is symmetric: a piece's link names a record joined back to it.
for ((i = 1; i <= count; i++)); do
  read -r _ _ l0 l1 l2 l3 _ <<<"$(piece $i)"
  for l in $l0 $l1 $l2 $l3; do
    [ "$l" -eq 0 ] && continue
    read -r _ _ m0 m1 m2 m3 _ <<<"$(piece "$l")"
    [[ " $m0 $m1 $m2 $m3 " == *" $i "* ]] || fail "record $i joined to $l, which does not join back"
  done
done
# The switch entered at Bottom at (200, 150), and the straight of its siding.
sw=$(awk '$1 == 2' <<<"$pieces")
read -r _ _ s0 s1 s2 _ sx0 _ _ _ sy0 _ _ _ _ _ _ _ <<<"$sw"
expect_eq "switch at the cursor" "200 150" "$sx0 $sy0"
[ "$s2$s0$s1" != "000" ] || fail "the siding's straight is joined to the switch"
expect_eq "one structure" 1 "$(awk '$1 == 4' <<<"$pieces" | wc -l)"

# The next start loads the layout and the design screen shows it as left.
dvn <<'S'
dump start.txt
key 6
pixels again.pix 0 0 640 480
key Esc
key F3
S
expect_eq "loaded at start" "Track layout loaded." "$(text_at start.txt 2 2 20)"
rails=$(tr -cd 7 < "$W/again.pix" | wc -c)
[ "$rails" -gt 3000 ] || fail "the layout drawn at the next start ($rails rail pixels)"

finish
