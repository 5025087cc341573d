#!/usr/bin/env bash
# The main menu as laid out, "7" and its beep, "=" and F3.
source "$(dirname "$0")/lib.sh" "$1"

dvn <<'S'
dump menu.txt
attrs menu.attrs
key 7
dump invalid.txt
attrs invalid.attrs
key =
S
expect_eq "exit code" 0 $?
expect_eq "title" " Main Menu " "$(text_at menu.txt 1 36 11)"
expect_eq "top-left corner" "╒" "$(text_at menu.txt 1 1 1)"
expect_eq "top-right corner" "╕" "$(text_at menu.txt 1 80 1)"
expect_eq "bottom-left corner" "╘" "$(text_at menu.txt 24 1 1)"
expect_eq "side" "│" "$(text_at menu.txt 12 1 1)"
expect_eq "item 1" "1 - Video display options" "$(text_at menu.txt 5 11 25)"
expect_eq "item 2" "2 - Printer control" "$(text_at menu.txt 6 11 19)"
expect_eq "item 3" "3 - Track specifications" "$(text_at menu.txt 7 11 24)"
expect_eq "item 4" "4 - Global settings/area measurements" "$(text_at menu.txt 8 11 37)"
expect_eq "item 5" "5 - Layout save/restore" "$(text_at menu.txt 9 11 23)"
expect_eq "item 6" "6 - Layout design screen" "$(text_at menu.txt 10 11 24)"
expect_eq "quit" "F3 - Quit the Dorvane and return to DOS" "$(text_at menu.txt 12 11 39)"
expect_eq "help" "F1 - Help" "$(text_at menu.txt 21 11 9)"
expect_eq "logo frame" "╔═════════════╗" "$(text_at menu.txt 19 64 15)"
expect_eq "logo letters" "D V N" "$(text_at menu.txt 21 69 5)"
expect_eq "frame attribute" 1F "$(attr_at menu.attrs 1 1)"
expect_eq "item attribute" 1E "$(attr_at menu.attrs 5 11)"
expect_eq "message attribute" 1C "$(attr_at menu.attrs 2 2)"
expect_eq "inside attribute" 1F "$(attr_at menu.attrs 15 40)"

expect_eq "invalid option" "Invalid option" "$(text_at invalid.txt 2 2 14)"
expect_eq "invalid option attribute" 1C "$(attr_at invalid.attrs 2 2)"
expect_eq "menu not redrawn" "$(sed -n '3,24p' "$T/work/menu.txt")" "$(sed -n '3,24p' "$T/work/invalid.txt")"
expect_eq "one beep" 1 "$(count_in_log beep)"
expect_eq "exit logged" 1 "$(count_in_log 'exit 0')"
expect_eq "parameter file written" 1748 "$(stat -c %s "$PARAM")"

# F3 quits too, and so do the mouse's quit cells.
rm -f "$T/log"
printf 'key F3\n' | dvn
expect_eq "F3 exit code" 0 $?
expect_eq "F3 exit logged" 1 "$(count_in_log 'exit 0')"
printf 'click left 88 88\n' | dvn
expect_eq "click on quit" 0 $?

# The pixels of the graphics screen cannot be had from the text menus: the
# log says why and no file is written.
printf 'pixels menu.hex 0 0 8 8\nkey F3\n' | dvn
expect_eq "pixels refused on the text screen" 1 \
  "$(count_in_log 'script error: line 1: pixels: the text screen is shown, not the graphics screen: pixels menu.hex 0 0 8 8')"
[ -e "$T/work/menu.hex" ] && fail "pixels wrote a file on the text screen"

# A script that ends before the program quits stops the run with code 3.
printf 'key 7\n' | dvn
expect_eq "script end" 3 $?
finish
