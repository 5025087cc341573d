#!/usr/bin/env bash
# The Video Display Menu and the Video Adapter Selection: the scheme cycle
# with its colours, refused keys, adapter changes and what the parameter
# file keeps of them, a restart that fails without graphics.
source "$(dirname "$0")/lib.sh" "$1"

# The menu as laid out, then "2" four times and back to the main menu.
dvn <<'S'
key 1
dump c1.txt
attrs c1.attrs
key 2
dump c2.txt
attrs c2.attrs
key 2
dump mono.txt
attrs mono.attrs
key 2
dump back.txt
attrs back.attrs
key 2
key Esc
attrs main.attrs
key F3
S
expect_eq "exit code" 0 $?
expect_eq "title" " Video Display Menu " "$(text_at c1.txt 1 31 20)"
expect_eq "adapter label" "Video adapter type: VGA" "$(text_at c1.txt 5 11 23)"
expect_eq "scheme label" "Monitor type: COLOR1" "$(text_at c1.txt 6 11 20)"
expect_eq "item 1" "1 - Change video adapter type" "$(text_at c1.txt 9 11 29)"
expect_eq "item 2" "2 - Toggle menu color scheme" "$(text_at c1.txt 10 11 28)"
expect_eq "return" "ESC - Return to previous menu" "$(text_at c1.txt 12 11 29)"
expect_eq "help" "F1 - Help" "$(text_at c1.txt 21 11 9)"
expect_eq "logo frame" "╔═════════════╗" "$(text_at c1.txt 19 64 15)"
expect_eq "scheme after one" "COLOR2" "$(text_at c2.txt 6 25 6)"
expect_eq "scheme after two" "MONO  " "$(text_at mono.txt 6 25 6)"
expect_eq "scheme after three" "COLOR1" "$(text_at back.txt 6 25 6)"

# Cells: frame, inside, label, adapter value, scheme value, item, message,
# a roof block of the logo. Each scheme colours all of them at once.
CELLS="1:1 15:40 5:11 5:31 6:25 9:11 2:2 20:66"
for row in "c1:1F 1F 1E 1F 1F 1E 1C 1F" "c2:71 71 7E 71 71 7E 74 1F" \
           "mono:0F 0F 07 0F 0F 07 0F 0F" "back:1F 1F 1E 1F 1F 1E 1C 1F"; do
  name=${row%%:*}
  read -r -a want <<<"${row#*:}"
  i=0
  for cell in $CELLS; do
    expect_eq "$name attribute at $cell" "${want[$i]}" "$(attr_at "$name.attrs" "${cell%:*}" "${cell#*:}")"
    i=$((i + 1))
  done
done
# The logo is rebuilt in the new scheme: MONO shows the letters only.
expect_eq "colour logo wheels" "() ()" "$(text_at c1.txt 22 68 5)"
expect_eq "mono logo wheels" "     " "$(text_at mono.txt 22 68 5)"
expect_eq "mono logo letters" "D V N" "$(text_at mono.txt 21 69 5)"
expect_eq "logo wheels again" "() ()" "$(text_at back.txt 22 68 5)"
expect_eq "main menu in the new scheme" 71 "$(attr_at main.attrs 1 1)"
expect_eq "main menu items in the new scheme" 7E "$(attr_at main.attrs 5 11)"
expect_eq "scheme stored" COLOR2 "$(string_at "$PARAM" 18 7)"
expect_eq "no beep" 0 "$(count_in_log beep)"

# Refused keys: the video menu's message, the selection's message, each
# with a beep and nothing else redrawn.
rm -f "$PARAM"
dvn <<'S'
key 1
dump before.txt
key x
dump select.txt
attrs select.attrs
key 1
dump box.txt
key 7
dump invalid.txt
attrs invalid.attrs
key Esc
key Esc
key F3
S
expect_eq "make a selection" "Please make a selection" "$(text_at select.txt 2 2 23)"
expect_eq "make a selection attribute" 1C "$(attr_at select.attrs 2 2)"
expect_eq "video menu not redrawn" "$(sed -n '3,25p' "$T/work/before.txt")" "$(sed -n '3,25p' "$T/work/select.txt")"
expect_eq "selection title" " Video Adapter Selection " "$(text_at box.txt 5 30 25)"
expect_eq "selection heading" "Video adapter types" "$(text_at box.txt 7 35 19)"
expect_eq "marker on VGA" "* 4 - VGA" "$(text_at box.txt 13 27 9)"
expect_eq "invalid option" "Invalid option" "$(text_at invalid.txt 6 21 14)"
expect_eq "invalid option attribute" 74 "$(attr_at invalid.attrs 6 21)"
expect_eq "box frame attribute" 71 "$(attr_at invalid.attrs 5 20)"
expect_eq "box text attribute" 70 "$(attr_at invalid.attrs 9 29)"
expect_eq "selection not redrawn" "$(sed -n '7,25p' "$T/work/box.txt")" "$(sed -n '7,25p' "$T/work/invalid.txt")"
expect_eq "two beeps" 2 "$(count_in_log beep)"
expect_eq "nothing changed" 9 "$(word_at "$PARAM" 10)"

# The marker follows the number keys before anything is applied.
rm -f "$PARAM"
printf 'key 1\nkey 1\nkey 5\ndump herc.txt\nkey 0\ndump detect.txt\nkey 4\nkey Esc\nkey Esc\nkey F3\n' | dvn
expect_eq "marker on Hercules" "* 5 - Hercules" "$(text_at herc.txt 14 27 14)"
expect_eq "marker left VGA" "  4 - VGA" "$(text_at herc.txt 13 27 9)"
expect_eq "marker on detect" "* 0 - Auto" "$(text_at detect.txt 9 27 10)"

# Adapter changes, one run each, every run starting from what the one
# before stored. Hercules leaves MONO, which the VGA machine keeps, so EGA
# comes from MONO. Rows: keys in the selection, driver, mode, aspect,
# scheme, the name shown.
rm -f "$PARAM"
for row in "1:1:4:240:COLOR1:CGA" "4 1:1:4:240:COLOR1:CGA" "5:7:0:155:MONO:Hercules monochrome" \
           "3:3:1:137:COLOR1:EGA" "6 4:9:2:100:COLOR1:VGA" "6:10:0:143:COLOR2:PC/3270" \
           "2:2:5:100:COLOR1:MCGA" "1 0:9:2:100:COLOR1:VGA"; do
  IFS=: read -r keys driver mode aspect scheme name <<<"$row"
  script="key 1"$'\n'
  for k in $keys; do script+="key 1"$'\n'"key $k"$'\n'"key Esc"$'\n'; done
  script+="dump after.txt"$'\n'"attrs after.attrs"$'\n'"key Esc"$'\n'"key F3"$'\n'
  printf '%s' "$script" | dvn
  expect_eq "[$keys] exit code" 0 $?
  expect_eq "[$keys] driver" "$driver" "$(word_at "$PARAM" 10)"
  expect_eq "[$keys] mode" "$mode" "$(word_at "$PARAM" 12)"
  expect_eq "[$keys] aspect" "$aspect" "$(word_at "$PARAM" 16)"
  expect_eq "[$keys] aspect base" 100 "$(word_at "$PARAM" 14)"
  expect_eq "[$keys] scheme" "$scheme" "$(string_at "$PARAM" 18 7)"
  expect_eq "[$keys] name shown" "$name" "$(text_at after.txt 5 31 ${#name})"
  expect_eq "[$keys] scheme shown" "$scheme" "$(text_at after.txt 6 25 ${#scheme})"
  expect_eq "[$keys] no error" " " "$(text_at after.txt 2 2 1)"
done
expect_eq "no beeps in the changes" 0 "$(count_in_log beep)"

# A stored CGA record is accepted at the next start on the VGA machine.
rm -f "$PARAM"
printf 'key 1\nkey 1\nkey 1\nkey Esc\nkey Esc\nkey F3\n' | dvn
printf 'key 1\ndump cga.txt\nkey Esc\nkey F3\n' | dvn
expect_eq "CGA after a new start" "Video adapter type: CGA" "$(text_at cga.txt 5 11 23)"
expect_eq "CGA driver kept" 1 "$(word_at "$PARAM" 10)"
expect_eq "CGA mode kept" 4 "$(word_at "$PARAM" 12)"
expect_eq "CGA aspect kept" 240 "$(word_at "$PARAM" 16)"
# And Hercules on a Hercules machine.
printf 'key 1\nkey 1\nkey 5\nkey Esc\nkey Esc\nkey F3\n' | dvn --adapter herc
printf 'key 1\ndump h.txt\nattrs h.attrs\nkey Esc\nkey F3\n' | dvn --adapter herc
expect_eq "Hercules after a new start" "Hercules monochrome" "$(text_at h.txt 5 31 19)"
expect_eq "Hercules scheme kept" MONO "$(string_at "$PARAM" 18 7)"
expect_eq "Hercules frame in MONO" 0F "$(attr_at h.attrs 1 1)"
expect_eq "Hercules aspect kept" 155 "$(word_at "$PARAM" 16)"

# "4" with VGA in use changes nothing, not even the MONO scheme.
rm -f "$PARAM"
printf 'key 1\nkey 2\nkey 2\nkey 1\nkey 4\nkey Esc\ndump same.txt\nattrs same.attrs\nkey Esc\nkey F3\n' | dvn
expect_eq "VGA kept" 9 "$(word_at "$PARAM" 10)"
expect_eq "VGA mode kept" 2 "$(word_at "$PARAM" 12)"
expect_eq "MONO kept" MONO "$(string_at "$PARAM" 18 7)"
expect_eq "MONO shown" "Monitor type: MONO" "$(text_at same.txt 6 11 18)"
expect_eq "MONO colours kept" 0F "$(attr_at same.attrs 1 1)"

# The mouse: the item cells choose, a right click is Esc in both menus.
rm -f "$PARAM"
dvn <<'S'
key 1
click left 80 72
dump clicked.txt
click left 80 64
click left 232 72
click right
dump closed.txt
click right
dump main.txt
key F3
S
expect_eq "click on 1 opens the video menu" " Video Display Menu " "$(text_at clicked.txt 1 31 20)"
expect_eq "click on 2 cycles the scheme" "COLOR2" "$(text_at clicked.txt 6 25 6)"
expect_eq "click on 1 chose CGA, right click applied it" "CGA" "$(text_at closed.txt 5 31 3)"
expect_eq "right click leaves the video menu" " Main Menu " "$(text_at main.txt 1 36 11)"
expect_eq "clicked CGA stored" 1 "$(word_at "$PARAM" 10)"

# F1, ";" and the middle button open the menu's help; the menu comes back.
rm -f "$PARAM"
printf 'key 1\ndump menu.txt\nkey F1\ndump help.txt\nkey Esc\ndump after1.txt\nkey ;\ndump help2.txt\nkey Esc\nclick middle\ndump help3.txt\nkey Esc\ndump after3.txt\nkey Esc\nkey F3\n' | dvn
expect_eq "help exit code" 0 $?
grep -q "Help: Video Display" "$T/work/help.txt" || fail "F1 gives no Video Display help"
expect_eq "help by ;" "$(cat "$T/work/help.txt")" "$(cat "$T/work/help2.txt")"
expect_eq "help by the middle button" "$(cat "$T/work/help.txt")" "$(cat "$T/work/help3.txt")"
expect_eq "menu back after help" "$(cat "$T/work/menu.txt")" "$(cat "$T/work/after1.txt")"
expect_eq "menu back after the middle button" "$(cat "$T/work/menu.txt")" "$(cat "$T/work/after3.txt")"
expect_eq "help is no refused key" 0 "$(count_in_log beep)"

# Without graphics a restart fails: the record asks for detection and the
# menu says why.
rm -f "$PARAM"
printf 'key F3\n' | dvn
dvn --adapter none <<'S'
key 1
dump none0.txt
key 1
key 1
key Esc
dump none1.txt
attrs none1.attrs
key Esc
key F3
S
expect_eq "no graphics exit code" 0 $?
expect_eq "stored VGA shown" "VGA" "$(text_at none0.txt 5 31 3)"
expect_eq "restart failure message" "Cannot show graphics: Graphics hardware not detected" "$(text_at none1.txt 2 2 52)"
expect_eq "restart failure attribute" 1C "$(attr_at none1.attrs 2 2)"
expect_eq "detection asked" "Autodetect" "$(text_at none1.txt 5 31 10)"
expect_eq "driver 0 stored" 0 "$(word_at "$PARAM" 10)"
expect_eq "mode 0 stored" 0 "$(word_at "$PARAM" 12)"
expect_eq "scheme untouched" COLOR1 "$(string_at "$PARAM" 18 7)"
printf 'key F3\n' | dvn
expect_eq "detected at the next start" 9 "$(word_at "$PARAM" 10)"
expect_eq "detected mode at the next start" 2 "$(word_at "$PARAM" 12)"
finish
