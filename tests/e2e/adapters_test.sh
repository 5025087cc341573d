#!/usr/bin/env bash
# Adapters: detection for a new record, a stored driver checked against
# the detected adapter, and a machine without graphics.
source "$(dirname "$0")/lib.sh" "$1"

printf 'attrs herc.attrs\nkey F3\n' | dvn --adapter herc
expect_eq "herc driver" 7 "$(word_at "$PARAM" 10)"
expect_eq "herc scheme" MONO "$(string_at "$PARAM" 18 7)"
expect_eq "herc aspect" 155 "$(word_at "$PARAM" 16)"
expect_eq "MONO frame" 0F "$(attr_at herc.attrs 1 1)"
expect_eq "MONO items" 07 "$(attr_at herc.attrs 5 11)"
expect_eq "MONO message" 0F "$(attr_at herc.attrs 2 2)"

for row in "cga:1:4:240:COLOR1" "ega:3:1:137:COLOR1" "pc3270:10:0:143:COLOR2" "mcga:2:5:100:MONO" "att400:8:5:100:MONO"; do
  IFS=: read -r name driver mode aspect scheme <<<"$row"
  rm -f "$PARAM"
  printf 'key F3\n' | dvn --adapter "$name"
  expect_eq "$name driver" "$driver" "$(word_at "$PARAM" 10)"
  expect_eq "$name mode" "$mode" "$(word_at "$PARAM" 12)"
  expect_eq "$name aspect" "$aspect" "$(word_at "$PARAM" 16)"
  expect_eq "$name scheme" "$scheme" "$(string_at "$PARAM" 18 7)"
done

# A stored VGA driver on an EGA machine is accepted and started as it is.
rm -f "$PARAM"
printf 'key F3\n' | dvn --adapter vga
printf 'key F3\n' | dvn --adapter ega
expect_eq "VGA kept on EGA" 9 "$(word_at "$PARAM" 10)"
expect_eq "VGA mode kept on EGA" 2 "$(word_at "$PARAM" 12)"
expect_eq "VGA aspect on EGA" 100 "$(word_at "$PARAM" 16)"
expect_eq "scheme kept on EGA" COLOR1 "$(string_at "$PARAM" 18 7)"

# The same record on an MCGA machine goes to detection and turns MONO.
printf 'key F3\n' | dvn --adapter mcga
expect_eq "MCGA detected" 2 "$(word_at "$PARAM" 10)"
expect_eq "MCGA mode" 5 "$(word_at "$PARAM" 12)"
expect_eq "MCGA scheme" MONO "$(string_at "$PARAM" 18 7)"

# A stored 0 on a machine that takes any driver is started by detection,
# and what detection found is kept.
printf '\x00\x00\x00\x00' | dd of="$PARAM" bs=1 seek=10 conv=notrunc status=none
printf 'key F3\n' | dvn --adapter ibm8514
expect_eq "detected 8514 kept" 6 "$(word_at "$PARAM" 10)"
expect_eq "detected 8514 mode kept" 1 "$(word_at "$PARAM" 12)"

# A parameter file we may not write is still read.
printf 'COLOR2\0' | dd of="$PARAM" bs=1 seek=18 conv=notrunc status=none
chmod a-w "$PARAM"
if [ ! -w "$PARAM" ]; then  # root writes anyway: then there is nothing to test
  printf 'attrs ro.attrs\nkey F3\n' | dvn
  expect_eq "read-only file read" 71 "$(attr_at ro.attrs 1 1)"
fi
chmod u+w "$PARAM"

# No graphics: the menu runs and says why graphics cannot be shown.
rm -f "$PARAM"
printf 'dump none.txt\nkey F3\n' | dvn --adapter none
expect_eq "exit code without graphics" 0 $?
grep -q "Cannot show graphics: " "$T/work/none.txt" || fail "no graphics message"
expect_eq "message in the message line" "Cannot show graphics: " "$(text_at none.txt 2 2 22)"
expect_eq "menu without graphics" " Main Menu " "$(text_at none.txt 1 36 11)"
printf 'dump none2.txt\nkey F3\n' | dvn --adapter none
expect_eq "stored record without graphics" "Cannot show graphics: " "$(text_at none2.txt 2 2 22)"
finish
