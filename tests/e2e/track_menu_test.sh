#!/usr/bin/env bash
# The Track Definition Menu: the 52 key lines of every type, the selection
# and its moves, refused keys, the mouse map, delete, help.
source "$(dirname "$0")/lib.sh" "$1"

# slot_of KEY, line_at KEY: a key's slot and the row and column of its line.
slot_of() {
  local c
  c=$(printf '%d' "'$1")
  if [ "$c" -lt 97 ]; then echo $((c - 65)); else echo $((c - 71)); fi
}
line_at() {
  local s
  s=$(slot_of "$1")
  if [ "$s" -lt 34 ]; then echo "$((3 + s % 17)) $((3 + 25 * (s / 17)))"; else echo "$((3 + s - 34)) 53"; fi
}
# key_line DUMP KEY: the 25 cells of a key's line; line_attr ATTRS KEY: its first cell's attribute.
key_line() { local at; read -ra at <<< "$(line_at "$2")"; text_at "$1" "${at[0]}" "${at[1]}" 25; }
line_attr() { local at; read -ra at <<< "$(line_at "$2")"; attr_at "$1" "${at[0]}" "${at[1]}"; }
KEYS=$(echo {A..Z} {a..z})

# With no definitions: every line "<not defined>", "A" selected and padded.
dvn <<'S'
key 3
dump empty.txt
attrs empty.attrs
key Esc
dump main.txt
key F3
key n
S
expect_eq "exit code" 0 $?
expect_eq "title" " Track Definition Menu " "$(text_at empty.txt 1 30 23)"
expect_eq "corner" "╒" "$(text_at empty.txt 1 1 1)"
for k in $KEYS; do
  expect_eq "line $k" "$k: <not defined>         " "$(key_line empty.txt "$k")"
done
expect_eq "z below the third column" "z: <not defined>" "$(text_at empty.txt 20 53 16)"
expect_eq "item 1" "1 - Define/edit track key" "$(text_at empty.txt 20 4 25)"
expect_eq "item 4" "4 - Display track" "$(text_at empty.txt 23 4 17)"
expect_eq "item 5" "5 - Save definitions" "$(text_at empty.txt 20 32 20)"
expect_eq "item 6" "6 - Reload definitions" "$(text_at empty.txt 21 32 22)"
expect_eq "item Esc" "ESC - return to previous menu" "$(text_at empty.txt 22 32 29)"
expect_eq "item F1" "F1 - Help" "$(text_at empty.txt 23 32 9)"
expect_eq "selection start" 71 "$(attr_at empty.attrs 3 3)"
expect_eq "selection padded to 24" 71 "$(attr_at empty.attrs 3 26)"
expect_eq "selection end" 1F "$(attr_at empty.attrs 3 27)"
expect_eq "other lines" 1F "$(line_attr empty.attrs B)"
expect_eq "item attribute" 1E "$(attr_at empty.attrs 20 4)"
expect_eq "back in the main menu" " Main Menu " "$(text_at main.txt 1 36 11)"

# Every type from the parameter file; a damaged type shows no summary, a
# record whose key is not a letter is dropped. The first defined key is
# selected.
{
  track_record TRACK B 2 1800 225
  track_record TRACK C 3 2400 150 1; track_record OTHER C 3 900 0
  track_record TRACK D 4 600 900 1; track_record OTHER D 4 650 0
  track_record TRACK E 5 1200 605
  track_record TRACK F 6 9900 0
  track_record TRACK G 1 750 0
  track_record TRACK J 9 1 2
  track_record TRACK '#193' 1 500 0
  track_record TRACK k 2 5 1799
} >> "$PARAM"
dvn <<'S'
key 3
dump types.txt
attrs types.attrs
key Esc
key F3
key n
S
expect_eq "curve" "B:Curve,18.00, 22.5°" "$(text_at types.txt 4 3 20)"
expect_eq "switch" "C:Swch, 9.00, 15.0°,24.00" "$(key_line types.txt C)"
expect_eq "crossover" "D:Cros, 6.00, 90.0°, 6.50" "$(key_line types.txt D)"
expect_eq "structure" "E:Structure,12.00, 6.05  " "$(key_line types.txt E)"
expect_eq "uncouple" "F:Accessory,99.00        " "$(key_line types.txt F)"
expect_eq "straight" "G:Straight, 7.50         " "$(key_line types.txt G)"
expect_eq "damaged type" "J:                       " "$(key_line types.txt J)"
expect_eq "third column" "k:Curve, 0.05,179.9°     " "$(key_line types.txt k)"
expect_eq "first defined selected" 71 "$(line_attr types.attrs B)"
expect_eq "A not selected" 1F "$(line_attr types.attrs A)"
expect_eq "written back" "TRACK B 2 1800 225 0
TRACK C 3 2400 150 1
OTHER C 3 900 0 0
TRACK D 4 600 900 1
OTHER D 4 650 0 0
TRACK E 5 1200 605 0
TRACK F 6 9900 0 0
TRACK G 1 750 0 0
TRACK J 9 1 2 0
TRACK k 2 5 1799 0" "$(definitions "$PARAM")"

# Selection moves: the arrow keys' wraps, Home, End, letters. Rewritten
# lines clear their rows, so the lines to their right are rewritten too:
# the text on the screen is the same after all the moves.
moves=(
  "F Right W" "W Right n" "n Right G" "Q Down R" "z Down A" "A Up z" "z Left y"
  "y Right z" "z Right A" "A Left z" "h Left Q" "R Left A" "F Left m" "A Home A" "F End z"
  "Q Home A" "c q q"
)
script="key 3"$'\n'"dump before.txt"$'\n'
for m in "${moves[@]}"; do
  read -r from key to <<< "$m"
  script+="key $from"$'\n'"key $key"$'\n'"attrs move-$from-$key.attrs"$'\n'
done
script+="dump after.txt"$'\n'"key Esc"$'\n'"key F3"$'\n'"key n"$'\n'
dvn <<< "$script"
for m in "${moves[@]}"; do
  read -r from key to <<< "$m"
  expect_eq "$key from $from selects $to" 71 "$(line_attr "move-$from-$key.attrs" "$to")"
  [ "$from" != "$to" ] && expect_eq "$key from $from leaves $from" 1F "$(line_attr "move-$from-$key.attrs" "$from")"
done
expect_eq "lines intact after the moves" "$(sed -n '3,20p' "$T/work/before.txt")" "$(sed -n '3,20p' "$T/work/after.txt")"
expect_eq "no beeps for moves" 0 "$(count_in_log beep)"

# Refused keys beep with their message; "4" on a defined key draws it on
# the graphics screen until a key, then shows the menu again; F1 opens the
# menu's help.
dvn <<'S'
key 3
key !
dump invalid.txt
key A
key 2
dump delete.txt
key 4
dump display.txt
key B
key 4
dump drawn.png
key Space
dump shown.txt
key F1
dump help.txt
key Esc
dump closed.txt
key Esc
key F3
key n
S
expect_eq "invalid" "Invalid option." "$(text_at invalid.txt 2 2 15)"
expect_eq "delete undefined" "Key not defined" "$(text_at delete.txt 2 2 15)"
expect_eq "display undefined" "Key not defined" "$(text_at display.txt 2 2 15)"
expect_eq "display drawn on graphics" "PNG" "$(head -c 4 "$T/work/drawn.png" | tail -c 3)"
expect_eq "display defined" "               " "$(text_at shown.txt 2 2 15)"
expect_eq "menu drawn again" "$(sed -n '3,20p' "$T/work/closed.txt")" "$(sed -n '3,20p' "$T/work/shown.txt")"
expect_eq "three beeps" 3 "$(count_in_log beep)"
grep -q "a brief description of each" "$T/work/help.txt" || fail "help panel of the menu"
expect_eq "help closed" "$(sed -n '3,23p' "$T/work/shown.txt")" "$(sed -n '3,23p' "$T/work/closed.txt")"

# The mouse map: a click on a key's line selects it, the item cells give
# their keys ("6" reloads, Esc leaves).
dvn <<'S'
key 3
click left 420 36
attrs click.attrs
click left 320 164
dump reload.txt
click left 264 172
dump left.txt
key F3
key n
S
expect_eq "click selects k" 71 "$(line_attr click.attrs k)"
expect_eq "click on 6" "Track definitions loaded" "$(text_at reload.txt 2 2 24)"
expect_eq "click on Esc" " Main Menu " "$(text_at left.txt 1 36 11)"

# Delete: the line reads "<not defined>" again and stays selected; the key
# is gone from the file; the next visit selects the first defined key.
dvn <<'S'
key 3
key B
key Delete
dump deleted.txt
attrs deleted.attrs
key Esc
key F3
key n
S
expect_eq "deleted line" "B: <not defined>" "$(text_at deleted.txt 4 3 16)"
expect_eq "deleted still selected" 71 "$(line_attr deleted.attrs B)"
expect_eq "gone from the file" "TRACK C 3 2400 150 1" "$(definitions "$PARAM" | head -n 1)"
printf 'key 3\nattrs next.attrs\nkey Esc\nkey F3\nkey n\n' | dvn
expect_eq "next first defined" 71 "$(line_attr next.attrs C)"
finish
