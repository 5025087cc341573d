#!/usr/bin/env bash
# The Track Section Copy Menu: a copy to an empty key, the overlay question
# and its answers, every refusal, the field orders, help.
source "$(dirname "$0")/lib.sh" "$1"

see() { expect_eq "$1" "$5" "$(text_at "$2" "$3" "$4" ${#5})"; }

printf 'key F3\nkey n\n' | dvn
{
  track_record TRACK A 2 1800 225
  track_record TRACK C 3 2400 150 1; track_record OTHER C 3 900 0
  track_record TRACK E 3 2000 100 1; track_record OTHER E 3 800 0
} >> "$PARAM"

# A switch copied to an undefined key at once, with its extension; "a" and
# "A" are different keys.
dvn <<'S'
key 3
key 3
dump copy.txt
attrs copy.attrs
type E
key Tab
type B
key Enter
dump copied.txt
key 3
type A
key Tab
type a
key Enter
dump small.txt
key Esc
key F3
key n
S
expect_eq "exit code" 0 $?
see "title" copy.txt 8 34 " Track Section Copy Menu "
see "from" copy.txt 10 21 "Track key to copy from:  "
see "to" copy.txt 11 21 "Track key to copy to:"
see "keys" copy.txt 14 21 "ENTER - perform copy       TAB - next field"
see "keys 2" copy.txt 15 21 "F1 - Help                  ESC - cancel copy"
expect_eq "source field" 20 "$(attr_at copy.attrs 10 46)"
expect_eq "destination field" 02 "$(attr_at copy.attrs 11 46)"
see "copied switch" copied.txt 4 3 "B:Swch, 8.00, 10.0°,20.00"
see "a differs from A" small.txt 12 28 "a:Curve,18.00, 22.5°"
expect_eq "copy stored, extension with the source's letter" "TRACK A 2 1800 225 0
TRACK B 3 2000 100 1
OTHER E 3 800 0 0" "$(definitions "$PARAM" | head -n 3)"
expect_eq "no beeps" 0 "$(count_in_log beep)"

# Over a defined key: the question, "Y", and the switch's extension is gone.
dvn <<'S'
key 3
key 3
type A
key Tab
type C
key Enter
dump question.txt
attrs question.attrs
type Y
key Enter
dump over.txt
key Esc
key F3
key n
S
see "question" question.txt 13 21 "Destination key will be overlaid. Continue [Y/N]? N"
see "source letter" question.txt 10 46 "A"
see "destination letter" question.txt 11 46 "C"
expect_eq "letter attribute" 74 "$(attr_at question.attrs 11 46)"
see "overlaid" over.txt 5 3 "C:Curve,18.00, 22.5°"
expect_eq "extension freed" "TRACK C 2 1800 225 0
TRACK E 3 2000 100 1" "$(definitions "$PARAM" | sed -n '4,5p')"

# The answers that cancel keep both keys; refusals and their field orders.
rm -f "$T/log"
dvn <<'S'
key 3
key 3
type A
key Tab
type E
key Enter
key Enter
dump cancelled.txt
key Enter
type n
key Enter
dump cancelled2.txt
type A
key Tab
type A
key Enter
dump itself.txt
type D
key Enter
dump done.txt
key 3
type 1
key Enter
dump badsource.txt
type Q
key Tab
type !
key Enter
dump baddest.txt
type a
key Enter
dump undefined.txt
key F1
dump help.txt
key Esc
key Esc
dump menu.txt
key Esc
key F3
key n
S
see "cancelled" cancelled.txt 9 20 "Copy cancelled. Re-enter key(s)"
see "question gone" cancelled.txt 13 21 "          "
see "source kept" cancelled.txt 10 46 "A"
see "destination kept" cancelled.txt 11 46 "E"
see "n cancels too" cancelled2.txt 9 20 "Copy cancelled. Re-enter key(s)"
see "itself" itself.txt 9 20 "Cannot copy key to itself"
see "destination first, then copied" done.txt 6 3 "D:Curve,18.00, 22.5°"
see "bad source" badsource.txt 9 20 "Not a valid key"
see "bad destination" baddest.txt 9 20 "Not a valid key"
see "destination alone, then source undefined" undefined.txt 9 20 "Source key is not defined"
grep -q "must already be defined" "$T/work/help.txt" || fail "copy help"
see "Esc copies nothing" menu.txt 19 3 "Q: <not defined>"
expect_eq "a untouched" "TRACK a 2 1800 225 0" "$(definitions "$PARAM" | tail -n 1)"
expect_eq "refusals beep" 4 "$(count_in_log beep)"
finish
