#!/usr/bin/env bash
# The Printer Control menu and the layout summary of a layout loaded at
# start-up: counts, switch lines by hand, two pages and their beeps.
source "$(dirname "$0")/lib.sh" "$1"

# The menu itself, on the empty layout.
dvn <<'S'
key 2
dump menu.txt
key 7
dump invalid.txt
key F1
dump cleared.txt
key 3
dump placeholder.txt
click left 88 164
dump help.txt
click left 88 88
dump left.txt
key 2
click right
dump right.txt
key F3
S
expect_eq "exit code" 0 $?
expect_eq "title" " Printer Control Menu " "$(text_at menu.txt 1 30 22)"
expect_eq "printer line" "Printer:  <no printer selected>" "$(text_at menu.txt 3 4 31)"
expect_eq "item 1" "1 - Display layout summary information" "$(text_at menu.txt 5 11 38)"
expect_eq "item 6" "6 - Print layout overview (quadruple density)" "$(text_at menu.txt 10 11 45)"
expect_eq "esc item" "ESC - Return to previous menu" "$(text_at menu.txt 12 11 29)"
expect_eq "invalid option" "Invalid option" "$(text_at invalid.txt 2 2 14)"
expect_eq "next key clears the message" "$(printf '%78s' '')" "$(text_at cleared.txt 2 2 78)"
expect_eq "printout without a printer" "No printer selected. Choose one with 2." "$(text_at placeholder.txt 2 2 39)"
expect_eq "help cell is no invalid option" "$(printf '%78s' '')" "$(text_at help.txt 2 2 78)"
expect_eq "click on the Esc row leaves" " Main Menu " "$(text_at left.txt 1 36 11)"
expect_eq "right button leaves" " Main Menu " "$(text_at right.txt 1 36 11)"
expect_eq "beeps" 2 "$(count_in_log beep)"

# A layout file made by hand: keys A-L straights, M a switch, N a
# structure; every end in the first foot.
b() { printf "\\$(printf '%03o' "$1")"; }
w() { local v=$((($1 + 65536) % 65536)); b $((v & 255)); b $((v >> 8)); }
def() { printf '%s\0' "$1"; printf '%s' "$2"; b "$3"; w "$4"; w "$5"; w "${6:-0}"; }
# piece SLOT STORED-HAND: links open, both ends on row 10.
piece() {
  head -c 6 /dev/zero; b "$1"; w "$2"; w 0; w 0; w 0; w 0
  w 10; w 70; w 40; w 40; w 10; w 10; w 30; w 30; w 1800; w 0; w 0; w 0; w 0; w 0
}
head -c 1748 "$PARAM" > "$T/work/NONAME.TRN"
{
  keys=ABCDEFGHIJKL
  for i in $(seq 0 11); do def TRACK "${keys:i:1}" 1 $((100 * (i + 1))) 0; done
  def TRACK M 3 2000 150 1; def OTHER M 3 900 0
  def TRACK N 5 1200 600
  head -c 6 /dev/zero; w 17
  for i in $(seq 0 11); do piece "$i" 0; done
  piece 12 -1; piece 12 1; piece 12 -1   # stored hands: left, right, left
  piece 13 0
} >> "$T/work/NONAME.TRN"

rm -f "$T/log"
dvn <<'S'
dump start.txt
key 2
key 1
dump page1.txt
key PgUp
key PgDn
dump page2.txt
key PgDn
key Esc
dump back.txt
key Esc
key F3
S
expect_eq "exit code" 0 $?
expect_eq "layout loaded" "Track layout loaded." "$(text_at start.txt 2 2 20)"
expect_eq "work area" "Work area:       8' x  8'" "$(text_at page1.txt 3 5 25)"
expect_eq "area used" "Area used:       1' x  1'" "$(text_at page1.txt 4 5 25)"
expect_eq "track pieces" "Total track pieces:   15" "$(text_at page1.txt 5 5 24)"
expect_eq "structures" "Structures:     1" "$(text_at page1.txt 3 37 17)"
expect_eq "straights" "Straight:      12" "$(text_at page1.txt 4 60 17)"
expect_eq "switches" "Switch:         3" "$(text_at page1.txt 5 60 17)"
expect_eq "first line" '  1 Straight(A):  1.00" long' "$(text_at page1.txt 9 3 28)"
expect_eq "left-hand line" '  2 Left-hand Switches(M): 9.00" long, 15.0 degrees, 20.00" radius' \
  "$(text_at page1.txt 21 3 66)"
expect_eq "right-hand line" '  1 Right-hand Switch(M): 9.00" long, 15.0 degrees, 20.00" radius' \
  "$(text_at page1.txt 22 3 65)"
expect_eq "pager hint" " PgUp/PgDn-to scroll, ESC-to exit " "$(text_at page1.txt 23 5 34)"
expect_eq "second page" '  1 Off-track structure(N): 12.00" wide x 6.00" deep' "$(text_at page2.txt 9 3 52)"
expect_eq "second page ends" "$(printf '%76s' '')" "$(text_at page2.txt 10 3 76)"
expect_eq "beeps at the ends" 2 "$(count_in_log beep)"
expect_eq "menu redrawn" "1 - Display layout summary information" "$(text_at back.txt 5 11 38)"
finish
