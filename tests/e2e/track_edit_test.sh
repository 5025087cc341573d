#!/usr/bin/env bash
# The Track Section Edit form: its layout for a new key, the values it
# accepts and refuses with their messages, what it stores, reset, help, a
# damaged type.
source "$(dirname "$0")/lib.sh" "$1"

# see WHAT DUMP ROW COL TEXT: the dump shows the text there.
see() { expect_eq "$1" "$5" "$(text_at "$2" "$3" "$4" ${#5})"; }

# A new key: the type field and the list of types; Esc at once keeps the
# key undefined.
dvn <<'S'
key 3
key 1
dump new.txt
attrs new.attrs
key Esc
dump left.txt
key Esc
key F3
key n
S
expect_eq "exit code" 0 $?
see "title" new.txt 2 28 " Track Section Edit Menu "
see "key" new.txt 4 7 "For track key: A"
see "type field" new.txt 5 7 "Type: 0"
see "types" new.txt 6 7 "1-Straight, 2-Curve, 3-Switch, 4-Crossover, 5-Structure"
see "types, second line" new.txt 7 6 " 6-Uncouple/accessory"
see "keys line" new.txt 10 7 "ENTER - Validate input  TAB - Next field  ESC - Previous menu"
see "keys line 2" new.txt 11 7 "F1 - Help  F2 - Geometry Calculator  F3 - Reset type"
expect_eq "frame attribute" 71 "$(attr_at new.attrs 2 5)"
expect_eq "key letter attribute" 74 "$(attr_at new.attrs 4 22)"
see "left at once" left.txt 3 3 "A: <not defined>"
expect_eq "nothing stored" "" "$(definitions "$PARAM")"

# Values by type: TYPE|typed fields|message after Enter|key line after Esc.
# Refused values leave the form only through F3 and Esc (the key is gone).
cases=(
  "1|type 99.00|.|A:Straight,99.00"
  "1|type 7.5|.|A:Straight, 7.50"
  "1|type 7|.|A:Straight, 7.00"
  "1|type 99.01|Invalid Length value|"
  "1|type 100|Invalid Length value|"
  "6|type 5|.|A:Accessory, 5.00"
  "2|type 18;key Tab;type 22.5|.|A:Curve,18.00, 22.5°"
  "2|type 18;key Tab;type 179.9|.|A:Curve,18.00,179.9°"
  "2|type 18;key Tab;type 30|.|A:Curve,18.00, 30.0°"
  "2|type 99.01|Invalid Radius value|"
  "2|type 18;key Tab;type 180|Invalid Arc value|"
  "2|type 18;key Tab;type 22.50|Invalid Arc value|"
  "2|type 18;key Tab;type x|Invalid Arc value|"
  "3|type 9;key Tab;type 24;key Tab;type 15|.|A:Swch, 9.00, 15.0°,24.00"
  "3|type 100|Invalid Length value|"
  "3|type 9;key Tab;type 100|Invalid Radius value|"
  "4|type 6;key Tab;type 6.5;key Tab;type 90|.|A:Cros, 6.00, 90.0°, 6.50"
  "4|type 6;key Tab;type 100|Invalid 2nd Length value|"
  "5|type 12;key Tab;type 6.05|.|A:Structure,12.00, 6.05"
  "5|type 12;key Tab;type 99.5|Invalid 2nd Length value|"
  "7||Invalid track section type|"
  "x||Invalid track section type|"
)
n=0
for c in "${cases[@]}"; do
  IFS='|' read -r type fields message line <<< "$c"
  n=$((n + 1))
  rm -f "$PARAM" "$T/log"
  script="key 3"$'\n'"key 1"$'\n'"type $type"$'\n'"key Enter"$'\n'
  [ -n "$fields" ] && script+="${fields//;/$'\n'}"$'\n'"key Enter"$'\n'
  script+="dump form-$n.txt"$'\n'
  [ "$message" != "." ] && script+="key F3"$'\n'
  script+="key Esc"$'\n'"dump menu-$n.txt"$'\n'"key Esc"$'\n'"key F3"$'\n'"key n"$'\n'
  dvn <<< "$script"
  if [ "$message" == "." ]; then
    see "$c: no message" "form-$n.txt" 3 6 "                    "
    expect_eq "$c: line" "$line" "$(text_at "menu-$n.txt" 3 3 ${#line})"
    expect_eq "$c: no beep" 0 "$(count_in_log beep)"
  else
    expect_eq "$c: message" "$message" "$(text_at "form-$n.txt" 3 6 ${#message})"
    expect_eq "$c: beep" 1 "$(count_in_log beep)"
    see "$c: F3 Esc deletes" "menu-$n.txt" 3 3 "A: <not defined>"
  fi
done

# Values of no size pass the form's checks, but a key with a measurement of
# 0 is no track piece: Esc leaves the key as it was (undefined when new),
# and the menu says why with a beep. TYPE|typed fields|the menu's message.
zero_cases=(
  "1||A not stored: a length of 0.00 is not a track piece."
  "6||A not stored: a length of 0.00 is not a track piece."
  "2||A not stored: a radius of 0.00 is not a track piece."
  "2|type 18|A not stored: an arc of 0.0° is not a track piece."
  "2|type 18;key Tab;key Shift-F10|A not stored: an arc of 0.0° is not a track piece."
  "3|key Tab;type 24;key Tab;type 15|A not stored: a length of 0.00 is not a track piece."
  "3|type 9;key Tab;key Tab;type 15|A not stored: a radius of 0.00 is not a track piece."
  "3|type 9;key Tab;type 24|A not stored: an arc of 0.0° is not a track piece."
  "4|key Tab;type 6;key Tab;type 90|A not stored: a length of 0.00 is not a track piece."
  "4|type 6;key Tab;key Tab;type 90|A not stored: a length of 0.00 is not a track piece."
  "4|type 6;key Tab;type 6|A not stored: an arc of 0.0° is not a track piece."
  "5|type 12|A not stored: a side of 0.00 is not a track piece."
  "5|key Tab;type 6|A not stored: a side of 0.00 is not a track piece."
)
n=0
for c in "${zero_cases[@]}"; do
  IFS='|' read -r type fields message <<< "$c"
  n=$((n + 1))
  rm -f "$PARAM" "$T/log"
  script="key 3"$'\n'"key 1"$'\n'"type $type"$'\n'"key Enter"$'\n'
  [ -n "$fields" ] && script+="${fields//;/$'\n'}"$'\n'
  script+="key Esc"$'\n'"dump zero-$n.txt"$'\n'"key Esc"$'\n'"key F3"$'\n'"key n"$'\n'
  dvn <<< "$script"
  expect_eq "$c: message" "$message" "$(text_at "zero-$n.txt" 2 2 ${#message})"
  see "$c: undefined" "zero-$n.txt" 3 3 "A: <not defined>"
  expect_eq "$c: a beep" 1 "$(count_in_log beep)"
  expect_eq "$c: nothing stored" "" "$(definitions "$PARAM")"
done

# A defined key edited to no size keeps its definition.
rm -f "$PARAM"
printf 'key F3\nkey n\n' | dvn
track_record TRACK A 1 900 0 >> "$PARAM"
printf 'key 3\nkey 1\ntype 0\nkey Esc\ndump kept.txt\nkey Esc\nkey F3\nkey n\n' | dvn
see "edited to no size: told" kept.txt 2 2 "A not stored: a length of 0.00 is not a track piece."
see "edited to no size: kept" kept.txt 3 3 "A:Straight, 9.00"
expect_eq "edited to no size: the file keeps it" "TRACK A 1 900 0 0" "$(definitions "$PARAM")"

# What a switch stores: the turnout radius and arc in the record, the
# straight length in its extension. A typed 7.5 is shown back as " 7.50".
rm -f "$PARAM"
dvn <<'S'
key 3
key 1
type 3
key Enter
dump switch.txt
type 7.5
key Tab
type 24
key Tab
type 15
key Enter
dump typed.txt
key Esc
key Esc
key F3
key n
S
see "switch row 1" switch.txt 7 7 "Length: 0.00   (length of straight part)"
see "switch row 2" switch.txt 8 7 "Radius: 0.00   (radius of curved turnout)"
see "switch row 3" switch.txt 9 7 "Arc:     0.0   (turnout bend in degrees)"
see "switch type" switch.txt 5 7 "Type: Switch"
see "completed length" typed.txt 7 14 " 7.50"
expect_eq "switch stored" "TRACK A 3 2400 150 1
OTHER A 3 750 0 0" "$(definitions "$PARAM")"

# F1 shows the help of the type; F2 opens the calculator and its Esc gives
# the form back unchanged (no results yet, so no hints); a crossover made a
# curve with F3 loses its extension.
rm -f "$PARAM"
printf 'key F3\nkey n\n' | dvn
{ track_record TRACK A 4 600 900 1; track_record OTHER A 4 650 0; } >> "$PARAM"
dvn <<'S'
key 3
key 1
dump crossover.txt
key F1
dump help.txt
key Esc
key F2
key Esc
dump redrawn.txt
key F3
dump reset.txt
type 2
key Enter
type 20
key Tab
type 45
key Esc
dump curve.txt
key Esc
key F3
key n
S
grep -q "sections of straight track crossing" "$T/work/help.txt" || fail "crossover help"
expect_eq "F2 and Esc give the form back" "$(cat "$T/work/crossover.txt")" "$(cat "$T/work/redrawn.txt")"
see "reset" reset.txt 5 7 "Type: 0"
see "now a curve" curve.txt 3 3 "A:Curve,20.00, 45.0°"
expect_eq "extension freed" "TRACK A 2 2000 450 0" "$(definitions "$PARAM")"

# F3 then Esc deletes a defined key.
printf 'key 3\nkey 1\nkey F3\nkey Esc\ndump deleted.txt\nkey Esc\nkey F3\nkey n\n' | dvn
see "deleted" deleted.txt 3 3 "A: <not defined>"
expect_eq "deleted from the file" "" "$(definitions "$PARAM")"

# A damaged type from the file: every pass says so and beeps; there are no
# fields; Esc removes the definition.
track_record TRACK J 9 100 0 >> "$PARAM"
rm -f "$T/log"
printf 'key 3\nkey J\nkey 1\ndump damaged.txt\nkey Enter\nkey Esc\ndump gone.txt\nkey Esc\nkey F3\nkey n\n' | dvn
see "invalid input value" damaged.txt 3 6 "Invalid input value"
see "no type shown" damaged.txt 5 7 "Type:       "
expect_eq "a beep each pass" 2 "$(count_in_log beep)"
see "damaged key removed" gone.txt 12 3 "J: <not defined>"
finish
