#!/usr/bin/env bash
# Definitions kept from run to run: saved with "5", reloaded with "6",
# written at quit; old files converted once; a damaged section reported.
source "$(dirname "$0")/lib.sh" "$1"

see() { expect_eq "$1" "$5" "$(text_at "$2" "$3" "$4" ${#5})"; }

# No parameter file yet: "5" creates it with the settings in memory, "6"
# reads back what was saved, and the file survives a run that never quits.
dvn <<'S'
key 3
key 1
type 2
key Enter
type 18
key Tab
type 22.5
key Esc
key 5
dump saved.txt
key 6
dump reloaded.txt
S
expect_eq "run without a quit" 3 $?
see "saved" saved.txt 2 2 "Track definitions saved"
see "reloaded" reloaded.txt 2 2 "Track definitions loaded"
see "still there" reloaded.txt 3 3 "A:Curve,18.00, 22.5°"
expect_eq "file made by 5" "TRACK A 2 1800 225 0" "$(definitions "$PARAM")"
expect_eq "settings in it" SETUP "$(string_at "$PARAM" 0 6)"
printf 'key 3\ndump next.txt\nkey Esc\nkey F3\n' | dvn
see "next run" next.txt 3 3 "A:Curve,18.00, 22.5°"

# An old file's arcs are converted once: at start-up, not again on "5"
# and "6" nor in the next run; "5" writes the version words 2 and 2.
set_version 2 1
head -c 1748 "$PARAM" > "$T/record"
{ cat "$T/record"; track_record TRACK A 2 1800 30; track_record TRACK E 5 1200 30; } > "$PARAM"
dvn <<'S'
key 3
dump old.txt
key 5
key 6
dump again.txt
key Esc
key F3
S
see "converted at start-up" old.txt 3 3 "A:Curve,18.00, 30.0°"
see "structure untouched" old.txt 7 3 "E:Structure,12.00, 0.30"
see "not again after 5 and 6" again.txt 3 3 "A:Curve,18.00, 30.0°"
expect_eq "version major" 2 "$(word_at "$PARAM" 6)"
expect_eq "version minor" 2 "$(word_at "$PARAM" 8)"
expect_eq "written in tenths" "TRACK A 2 1800 300 0
TRACK E 5 1200 30 0" "$(definitions "$PARAM")"
printf 'key 3\ndump third.txt\nkey Esc\nkey F3\n' | dvn
see "nor in the next run" third.txt 3 3 "A:Curve,18.00, 30.0°"

# "5" keeps the stored settings record: here an aspect that start-up
# replaces in memory. The quit writes the settings of the run.
printf '\x89\x00' | dd of="$PARAM" bs=1 seek=16 conv=notrunc status=none
printf 'key 3\nkey 5\nkey Esc\n' | dvn
expect_eq "stored aspect kept by 5" 137 "$(word_at "$PARAM" 16)"
printf 'key F3\n' | dvn
expect_eq "aspect of the run written at quit" 100 "$(word_at "$PARAM" 16)"

# A foreign record: "6" shows why on line 2 and waits for a key; the
# records before it are read.
track_record JUNK B 1 1 1 >> "$PARAM"
dvn <<'S'
key 3
key 6
dump error.txt
attrs error.attrs
key Space
dump after.txt
key Esc
key F3
S
see "reload error" error.txt 2 2 "Cannot read track definitions: "
expect_eq "error attribute" 1C "$(attr_at error.attrs 2 2)"
see "then the menu's message" after.txt 2 2 "Track definitions loaded"
see "records before it" after.txt 3 3 "A:Curve,18.00, 30.0°"
expect_eq "foreign record dropped at quit" "TRACK A 2 1800 300 0
TRACK E 5 1200 30 0" "$(definitions "$PARAM")"
finish
