#!/usr/bin/env bash
# The parameter file: the defaults of a new record written at quit, read
# back at the next start; the mouse switches kept in it.
source "$(dirname "$0")/lib.sh" "$1"

printf 'key F3\n' | dvn
expect_eq "name" SETUP "$(string_at "$PARAM" 0 6)"
expect_eq "version major" 2 "$(word_at "$PARAM" 6)"
expect_eq "version minor" 2 "$(word_at "$PARAM" 8)"
expect_eq "driver" 9 "$(word_at "$PARAM" 10)"
expect_eq "mode" 2 "$(word_at "$PARAM" 12)"
expect_eq "aspect base" 100 "$(word_at "$PARAM" 14)"
expect_eq "aspect" 100 "$(word_at "$PARAM" 16)"
expect_eq "scheme" COLOR1 "$(string_at "$PARAM" 18 7)"
expect_eq "selected printer" -1 "$(word_at "$PARAM" 25)"
expect_eq "printer name" " <no printer selected>" "$(string_at "$PARAM" 27 119)"
expect_eq "work width" 8 "$(word_at "$PARAM" 1658)"
expect_eq "work depth" 8 "$(word_at "$PARAM" 1660)"
expect_eq "rails" 3 "$(word_at "$PARAM" 1662)"
expect_eq "rail separation" 138 "$(word_at "$PARAM" 1664)"
expect_eq "layout path" "$(realpath "$T/work")/NONAME.TRN" "$(string_at "$PARAM" 1666 80)"
expect_eq "flags" 3 "$(word_at "$PARAM" 1746)"

# A stored scheme and work area survive a run that changes nothing.
printf 'COLOR2\0' | dd of="$PARAM" bs=1 seek=18 conv=notrunc status=none
printf '\x0c\x00' | dd of="$PARAM" bs=1 seek=1658 conv=notrunc status=none
printf 'attrs c2.attrs\nkey F3\n' | dvn
expect_eq "stored scheme kept" COLOR2 "$(string_at "$PARAM" 18 7)"
expect_eq "COLOR2 frame" 71 "$(attr_at c2.attrs 1 1)"
expect_eq "stored width kept" 12 "$(word_at "$PARAM" 1658)"

# Switches: the last one wins, any case, and stays for later runs.
for row in "-m:2" "-M:2" "+m:3" "-m +m:3" "+M -m:2"; do
  args=${row%%:*} flags=${row##*:}
  # shellcheck disable=SC2086
  printf 'key F3\n' | dvn $args
  expect_eq "flags after $args" "$flags" "$(word_at "$PARAM" 1746)"
done
printf 'key F3\n' | dvn -m
printf 'key F3\n' | dvn
expect_eq "-m kept for the next run" 2 "$(word_at "$PARAM" 1746)"

# Unknown switches: one text and one wait for a key each.
dvn -x /y <<'S'
dump first.txt
key Space
dump second.txt
key Enter
dump menu.txt
key F3
S
expect_eq "exit code" 0 $?
grep -q "Invalid switch: -x  Valid switches are:" "$T/work/first.txt" || fail "first invalid switch text"
grep -q "Press any key to continue." "$T/work/first.txt" || fail "press any key"
grep -q "Invalid switch: /y" "$T/work/first.txt" && fail "second text before the first key"
grep -q "Invalid switch: /y  Valid switches are:" "$T/work/second.txt" || fail "second invalid switch text"
expect_eq "menu after the switches" " Main Menu " "$(text_at menu.txt 1 36 11)"

# A work area or rails that no layout could be loaded with again are mended
# to the defaults at start-up (a layout saved with them would be refused).
printf '\x04\x00' | dd of="$PARAM" bs=1 seek=1662 conv=notrunc status=none
printf 'key F3\n' | dvn
expect_eq "four rails mended" 3 "$(word_at "$PARAM" 1662)"
expect_eq "mended separation" 138 "$(word_at "$PARAM" 1664)"
expect_eq "mended width" 8 "$(word_at "$PARAM" 1658)"
printf '\x11\x00' | dd of="$PARAM" bs=1 seek=1660 conv=notrunc status=none
printf 'key F3\n' | dvn
expect_eq "17 ft depth mended" 8 "$(word_at "$PARAM" 1660)"

# A damaged, short parameter file gives a new record.
head -c 100 /dev/urandom > "$PARAM"
printf 'key F3\n' | dvn
expect_eq "short file replaced" SETUP "$(string_at "$PARAM" 0 6)"
expect_eq "short file: new flags" 3 "$(word_at "$PARAM" 1746)"
finish
