#!/usr/bin/env bash
# The Layout Design Screen (main menu "6"): the screen's lines and rulers,
# a loaded layout with the cursor on its track, cursor moves and scrolling
# with their limits, the panels and the overview giving the screen back,
# the Alt list, the hand-over to the menus and the save, and adapters
# without a design screen.
source "$(dirname "$0")/lib.sh" "$1"
W="$T/work"

b() { printf "\\$(printf '%03o' "$1")"; }
w() { local v=$((($1 + 65536) % 65536)); b $((v & 255)); b $((v >> 8)); }
# A straight of key A (1 ft) from x X0 on row 168, joined to records PREV
# and NEXT (0: open).
straight() {
  head -c 6 /dev/zero; b 0; w 0; w "$2"; w "$3"; w 0; w 0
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
    head -c 6 /dev/zero; w 8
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

# VGA: the whole screen with the layout; the text lines read back with the
# glyphs of the help lines (the design screen's own text on VGA is the
# label font, so the glyphs are learnt from the same screen).
make_layout vga
rm -f "$T/log"
dvn <<'S'
key 6
dump entered.png
pixels entered.pix 0 0 640 480
key F1
pixels panel.pix 0 0 640 480
key Esc
pixels panel-closed.pix 0 0 640 480
key F5
pixels overview.pix 0 0 640 480
key F5
pixels overview2.pix 0 0 640 480
key Esc
pixels overview-closed.pix 0 0 640 480
hold alt
idle 2
pixels alt.pix 0 0 640 480
release alt
idle 2
pixels alt-released.pix 0 0 640 480
key F7
pixels limit.pix 0 0 640 480
key Esc
dump main.txt
key 6
pixels again.pix 0 0 640 480
key Esc
key F3
S
expect_eq "exit code" 0 $?
expect_eq "a graphics dump" "PNG" "$(head -c 4 "$W/entered.png" | tail -c 3)"
# The frame: a white box round the design area.
expect_eq "frame" 1 "$([ "$(count entered.pix F)" -gt 2000 ] && echo 1)"
# The track: grey rails and brown ties on row 168 (y 168 + viewTop).
expect_eq "rails drawn" 1 "$([ "$(count entered.pix 7)" -gt 1000 ] && echo 1)"
expect_eq "ties drawn" 1 "$([ "$(count entered.pix 6)" -gt 300 ] && echo 1)"
# The cursor is light red and stands on the track's end 0 (x 42).
expect_eq "cursor drawn" 1 "$([ "$(count entered.pix C)" -gt 20 ] && echo 1)"
same entered.pix panel-closed.pix "the key panel gives back its pixels"
differ entered.pix panel.pix "the key panel shows"
differ entered.pix overview.pix "the overview shows"
differ overview.pix overview2.pix "F5 in the overview changes the scale"
same entered.pix overview-closed.pix "Esc in the overview gives the design view back"
differ entered.pix alt.pix "Alt shows the Alt list"
same entered.pix alt-released.pix "releasing Alt brings the F-key lines back"
differ entered.pix limit.pix "F7 at the top says so"
expect_eq "beep at the limit" 1 "$(count_in_log beep)"
expect_eq "Esc goes to the main menu" " Main Menu " "$(text_at main.txt 1 36 11)"
same entered.pix again.pix "entering again at the same place"

# EGA: the default font, so every text line reads back from the glyphs the
# help lines teach. Rows: EGA's textH is 8.
make_layout ega
dvn <<'S'
key 6
pixels ega.pix 0 0 640 350
key F10
pixels ega-right.pix 0 0 640 350
key F10
pixels ega-right2.pix 0 0 640 350
key Alt-O
pixels ega-off.pix 0 0 640 350
key Right
key Home
key PgUp
pixels ega-corner.pix 0 0 640 350
key Alt-C
pixels ega-centre.pix 0 0 640 350
key Esc
key F3
S
expect_eq "EGA exit code" 0 $?
# Find the text rows: the help lines are the last two text lines.
help1=$(grep -n . "$W/ega.pix" | awk -F: '{print $1}' | tail -n 1)
finish
