#!/usr/bin/env bash
# Layout and parameter files that older programs wrote, or that were
# damaged: joins to structures and keys of no size are mended on loading
# and told where the load is told; ends off the work area or pointing
# outside 0-3600, and a work area of no size, are refused.
source "$(dirname "$0")/lib.sh" "$1"
W="$T/work"

# cli ARGS...: one run from the command line, not headless.
cli() { (cd "$W" && "$DVN" --home "$T/home" "$@" > "$T/out" 2> "$T/err"); }

# A saved empty layout gives the settings record (8 x 8 ft).
printf 'key 5\nkey 2\nkey Esc\nkey F3\n' | dvn
expect_eq "first run" 0 $?
head -c 1748 "$W/NONAME.TRN" > "$T/settings"

# piece SLOT "LINKS" "X" "Y" "ANGLES": a 45-byte piece record, four words each.
piece() {
  printf 'PIECE\0'
  byte "$1"
  word 1
  local v
  for v in $2 $3 $4 $5; do word "$v"; done
  word 0
  word 0
}
# layout FILE PIECES DEFINITIONS... : the settings, definitions (each a
# track_record line) and header; the piece records follow on stdin.
layout() {
  local file=$1 count=$2
  shift 2
  {
    cat "$T/settings"
    local d
    for d in "$@"; do eval "track_record $d"; done
    printf 'PIECE\0'
    word $((count + 1))
    cat
  } > "$file"
}
# link_words FILE PIECES N: the four link words of piece record N.
link_words() {
  local at=$(($(stat -c %s "$1") - $2 * 45 + ($3 - 1) * 45 + 9)) i out=""
  for i in 0 1 2 3; do out+="$(word_at "$1" $((at + 2 * i))) "; done
  printf '%s' "${out% }"
}

# A structure E and a straight A laid from its corner 0, joined both ways
# as an older program saved them.
{
  piece 4 "2 0 0 0" "100 184 184 100" "100 100 142 142" "0 0 0 0"
  piece 0 "1 0 0 0" "100 163 0 0" "100 100 0 0" "1800 0 0 0"
} | layout "$W/NONAME.TRN" 2 "TRACK A 1 900 0" "TRACK E 5 1200 600"
cp "$W/NONAME.TRN" "$T/joined.trn"
STRUCT="Track layout loaded. 1 link to a structure was opened."

# At start-up: the main menu says so; the layout counts as changed, and a
# save writes it without the join.
printf 'dump start.txt\nkey 5\nkey 2\ndump saved.txt\nkey Esc\nkey F3\n' | dvn
expect_eq "structure join at start-up: exit code" 0 $?
expect_eq "structure join at start-up: told" "$STRUCT" "$(text_at start.txt 2 2 ${#STRUCT})"
expect_eq "structure join: saved open" "0 0 0 0|0 0 0 0" \
  "$(link_words "$W/NONAME.TRN" 2 1)|$(link_words "$W/NONAME.TRN" 2 2)"

# In the Save/Restore menu (the new name makes the definitions of the last
# run a change, which the load asks about first); quitting then asks about
# the mended layout.
cp "$T/joined.trn" "$W/other.trn"
rm "$W/NONAME.TRN"
printf 'key 5\nkey 3\ntype other.trn\nkey Enter\nkey 1\nkey n\ndump menu-load.txt\nkey Esc\nkey F3\ndump quit.txt\nkey n\n' |
  dvn
expect_eq "structure join in the menu: exit code" 0 $?
expect_eq "structure join in the menu: told" "$STRUCT" "$(text_at menu-load.txt 2 2 ${#STRUCT})"
expect_eq "structure join: the quit asks" 1 "$(grep -c "has changed since it was last saved" "$W/quit.txt")"
cmp -s "$T/joined.trn" "$W/other.trn" || fail "N kept the file as it was"
cp "$T/joined.trn" "$W/NONAME.TRN"

# From the command line: told on standard error, the summary as ever.
cli --summary NONAME.TRN
expect_eq "structure join, --summary: exit code" 0 $?
expect_eq "structure join, --summary: told" "dorvane: NONAME.TRN: $STRUCT" "$(cat "$T/err")"
grep -q "Structures:    1" "$T/out" || fail "structure join, --summary: the summary: $(cat "$T/out")"

rm "$W"/*.trn "$W/NONAME.TRN"
# Key F of length 0.00 (an older edit form stored it) between two straights:
# the key and its piece are left out, the straights' links to it opened.
{
  piece 0 "2 0 0 0" "100 163 0 0" "100 100 0 0" "1800 0 0 0"
  piece 5 "1 3 0 0" "163 163 0 0" "100 100 0 0" "1800 0 0 0"
  piece 0 "2 0 0 0" "163 226 0 0" "100 100 0 0" "1800 0 0 0"
} | layout "$W/zero.trn" 3 "TRACK A 1 900 0" "TRACK F 1 0 0"
ZERO="Track layout loaded. Key F left out (a length of 0.00): 1 piece removed."
printf 'key 5\nkey 3\ntype zero.trn\nkey Enter\nkey 1\nkey n\ndump zero.txt\nkey 2\nkey Esc\nkey 3\ndump keys.txt\nkey Esc\nkey F3\n' | dvn
expect_eq "key of no size: exit code" 0 $?
expect_eq "key of no size: told" "$ZERO" "$(text_at zero.txt 2 2 ${#ZERO})"
expect_eq "key of no size: not defined" "F: <not defined>" "$(text_at keys.txt 8 3 16)"
expect_eq "key of no size: two pieces saved" 3 "$(word_at "$W/zero.trn" $((1748 + 14 + 6)))"
expect_eq "key of no size: open links" "0 0 0 0|0 0 0 0" "$(link_words "$W/zero.trn" 2 1)|$(link_words "$W/zero.trn" 2 2)"
head -c $((1748 + 14)) "$W/zero.trn" > "$T/zero-defs"
expect_eq "key of no size: only A saved" "TRACK A 1 900 0 0" "$(definitions "$T/zero-defs")"

# Damaged files are refused, the message saying why.
# WHAT|SETTINGS WORDS (offset=value)|piece X0 Y0 A0 X1 A1|message
cases=(
  "direction|||100 100 1800 163 3601|Layout file damaged: piece 1 end 1 points at 3601 (not 0 to 3600)."
  "negative direction|||100 100 -1 163 0|Layout file damaged: piece 1 end 0 points at -1 (not 0 to 3600)."
  "right of the area|||610 100 1800 673 0|Layout file damaged: piece 1 end 1 lies at 673,100, off the work area."
  "left of the area|||-10 100 1800 53 0|Layout file damaged: piece 1 end 0 lies at 65526,100, off the work area."
  "below the area|||100 673 1800 163 0|Layout file damaged: piece 1 end 0 lies at 100,673, off the work area."
  "no work area|1658=0 1660=0||100 100 1800 163 0|Layout file damaged: work area 0 x 0 ft (1 to 16 ft each way)."
  "no depth|1660=0||100 100 1800 163 0|Layout file damaged: work area 8 x 0 ft (1 to 16 ft each way)."
)
n=0
for c in "${cases[@]}"; do
  IFS='|' read -r what settings _ ends message <<< "$c"
  n=$((n + 1))
  read -r x0 y0 a0 x1 a1 <<< "$ends"
  piece 0 "0 0 0 0" "$x0 $x1 0 0" "$y0 $y0 0 0" "$a0 $a1 0 0" | layout "$W/bad.trn" 1 "TRACK A 1 900 0"
  for s in $settings; do word "${s#*=}" | dd of="$W/bad.trn" bs=1 seek="${s%=*}" conv=notrunc status=none; done
  cli --summary bad.trn
  expect_eq "$what: exit code" 1 $?
  expect_eq "$what: told" "dorvane: bad.trn: $message" "$(cat "$T/err")"
done
# The edges themselves, where pieces laid have always reached, load.
piece 0 "0 0 0 0" "609 672 0 0" "672 672 0 0" "1800 0 0 0" | layout "$W/edge.trn" 1 "TRACK A 1 900 0"
cli --summary edge.trn
expect_eq "on the edges: exit code" 0 $?
expect_eq "on the edges: nothing told" "" "$(cat "$T/err")"

# A file that ends early counts its pieces in the singular and plural.
piece 0 "0 0 0 0" "100 163 0 0" "100 100 0 0" "1800 0 0 0" | layout "$W/short.trn" 4 "TRACK A 1 900 0"
cli --summary short.trn
expect_eq "ends early: told" "dorvane: short.trn: Layout file ends early: 1 of its 4 track pieces is there." \
  "$(cat "$T/err")"

# A parameter file with a key of no size: dropped at start-up and on
# reload, and said so; the next write leaves it out.
rm -f "$W"/*.trn "$W/NONAME.TRN"
printf 'key F3\n' | dvn
head -c 1748 "$PARAM" > "$T/param"
{ cat "$T/param"; track_record TRACK A 1 900 0; track_record TRACK H 2 1800 0; } > "$PARAM"
cp "$PARAM" "$T/zero.prm"
DROPPED="Key H dropped from DVNPARM.PRM (an arc of 0.0°): not a track piece."
printf 'dump param.txt\nkey 3\ndump defs.txt\nkey Esc\nkey F3\n' | dvn
expect_eq "parameter file: exit code" 0 $?
expect_eq "parameter file: told at start-up" "$DROPPED" "$(text_at param.txt 2 2 ${#DROPPED})"
expect_eq "parameter file: H not defined" "H: <not defined>" "$(text_at defs.txt 10 3 16)"
expect_eq "parameter file: H left out at the quit" "TRACK A 1 900 0 0" "$(definitions "$PARAM")"
cp "$T/zero.prm" "$PARAM"
printf 'key 3\nkey 6\ndump reload.txt\nkey Esc\nkey F3\n' | dvn
expect_eq "parameter file: told on reload" "$DROPPED" "$(text_at reload.txt 2 2 ${#DROPPED})"
finish
