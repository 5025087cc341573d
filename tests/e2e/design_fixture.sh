# A layout for the design-screen tests, written byte by byte: key A a
# straight of 12.00 in (84 world units), seven of them joined in a track on
# row 168. Needs lib.sh.
W="$T/work"

b() { printf "\\$(printf '%03o' "$1")"; }
w() { local v=$((($1 + 65536) % 65536)); b $((v & 255)); b $((v >> 8)); }
# A straight of key A (1 ft) from x X0 on row 168, joined to records PREV
# and NEXT (0: open).
straight() {
  printf 'PIECE\0'; b 0; w 0; w "$2"; w "$3"; w 0; w 0
  w "$1"; w $(($1 + 84)); w 0; w 0; w 168; w 168; w 0; w 0; w 1800; w 0; w 0; w 0
  w $(($1 + 42)); w 168
}
# make_layout ADAPTER: a fresh start on the adapter, then NONAME.TRN with
# key A and a track of seven straights from x 42 to 630, loaded at start.
make_layout() {
  rm -f "$PARAM" "$W/NONAME.TRN"
  printf 'key F3\n' | dvn --adapter "$1"
  {
    head -c 1748 "$PARAM"
    printf 'TRACK\0A'; b 1; w 1200; w 0; w 0
    printf 'PIECE\0'; w 8
    for i in 0 1 2 3 4 5 6; do
      prev=$i; next=$((i + 2)); [ $i -eq 6 ] && next=0
      straight $((42 + 84 * i)) "$prev" "$next"
    done
  } > "$W/NONAME.TRN"
  cp "$W/NONAME.TRN" "$T/layout.trn"
}

# same A B WHAT: two pixel dumps are equal.
same() { cmp -s "$W/$1" "$W/$2" || fail "$3: $1 and $2 differ"; }
differ() { cmp -s "$W/$1" "$W/$2" && fail "$3: $1 and $2 are the same"; }
# count DUMP DIGIT: pixels of that colour in a pixel dump.
count() { tr -cd "$2" < "$W/$1" | wc -c; }
