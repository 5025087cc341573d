#!/usr/bin/env bash
# The Global Settings form: the section summary, every refused value, the
# field order after a refusal, Esc and F3, and what the parameter file keeps.
source "$(dirname "$0")/lib.sh" "$1"

# line DUMP ROW: a row inside the frame, trailing blanks dropped.
line() { text_at "$1" "$2" 2 78 | sed 's/ *$//'; }

# Work area: sizes, 17 and 0 refused (a side of 0 could not be loaded again), a refused depth makes editing
# start at the depth.
dvn <<'S'
key 4
dump start.txt
type 16
key Tab
type 16
key Enter
dump s16.txt
type 4
key Tab
type 4
key Enter
dump s4.txt
type 0
key Enter
dump s0.txt
type 5
key Enter
dump s54.txt
type 17
key Enter
dump w17.txt
key Tab
type 17
key Enter
dump d17.txt
type 3
key Enter
dump d3.txt
type 12
key Esc
key F3
key n
S
expect_eq "exit code" 0 $?
expect_eq "title" " Global Settings Menu " "$(text_at start.txt 1 30 22)"
expect_eq "size line" "Width:  8 ft.  Depth:  8 ft." "$(text_at start.txt 5 15 28)"
expect_eq "rails line" "Rail separation: 1.38 in.   Number of rails: 3" "$(text_at start.txt 14 5 46)"
expect_eq "8 x 8" "      Your work area will be  2 - 4'x4' sections wide by  2 - 4'x4' sections" "$(line start.txt 7)"
expect_eq "8 x 8 total" "      deep for a total of   4 sections." "$(line start.txt 8)"
expect_eq "16 x 16" "      Your work area will be  4 - 4'x4' sections wide by  4 - 4'x4' sections" "$(line s16.txt 7)"
expect_eq "16 x 16 total" "      deep for a total of  16 sections." "$(line s16.txt 8)"
expect_eq "4 x 4" "      Your work area will be  1 - 4'x4' section wide by  1 - 4'x4' section" "$(line s4.txt 7)"
expect_eq "4 x 4 total" "      deep for a total of   1 section." "$(line s4.txt 8)"
expect_eq "width 0" "Invalid work area value" "$(text_at s0.txt 2 2 23)"
expect_eq "width 0 not taken" " 4" "$(text_at s0.txt 5 22 2)"
expect_eq "5 x 4" "      Your work area will be  2 - 4'x4' sections wide by  1 - 4'x4' section" "$(line s54.txt 7)"
expect_eq "5 x 4 total" "      deep for a total of   2 sections." "$(line s54.txt 8)"
expect_eq "no message" "" "$(line s54.txt 2)"
expect_eq "width 17" "Invalid work area value" "$(text_at w17.txt 2 2 23)"
expect_eq "width 17 not taken" " 5" "$(text_at w17.txt 5 22 2)"
expect_eq "depth 17" "Invalid work area value" "$(text_at d17.txt 2 2 23)"
expect_eq "depth 17 not taken" " 4" "$(text_at d17.txt 5 37 2)"
expect_eq "editing starts at the depth" " 3" "$(text_at d3.txt 5 37 2)"
expect_eq "width kept" " 5" "$(text_at d3.txt 5 22 2)"
expect_eq "three refusals, three beeps" 3 "$(count_in_log beep)"
expect_eq "stored width (Esc drops the 12)" 5 "$(word_at "$PARAM" 1658)"
expect_eq "stored depth" 3 "$(word_at "$PARAM" 1660)"

# Rails: separations .07 and 9.01 and rail counts 1 and 4 refused, .725
# stored as 73, editing starting at the refused field; F3 leaves the form.
rm -f "$T/log"
dvn <<'S'
key 4
key Tab x2
type .07
key Enter
dump sep07.txt
type 9.01
key Enter
dump sep901.txt
type .725
key Tab
type 1
key Enter
dump rails1.txt
type 4
key Enter
type 2
key Enter
dump rails2.txt
key F3
dump left.txt
key 4
key Tab x2
type 1.38
key Tab
type 3
key Enter
key Esc
key F3
key n
S
expect_eq "exit code" 0 $?
expect_eq ".07" "Invalid rail separation value" "$(text_at sep07.txt 2 2 29)"
expect_eq ".07 not taken" "1.38" "$(text_at sep07.txt 14 22 4)"
expect_eq "9.01" "Invalid rail separation value" "$(text_at sep901.txt 2 2 29)"
expect_eq "1 rail" "Invalid number of rails" "$(text_at rails1.txt 2 2 23)"
expect_eq ".725 taken before the rails are checked" "0.73" "$(text_at rails1.txt 14 22 4)"
expect_eq "1 rail not taken" "3" "$(text_at rails1.txt 14 50 1)"
expect_eq "two rails" "2" "$(text_at rails2.txt 14 50 1)"
expect_eq "two rails, no message" "" "$(line rails2.txt 2)"
expect_eq "F3 leaves the form" " Main Menu " "$(text_at left.txt 1 36 11)"
expect_eq "four refusals" 4 "$(count_in_log beep)"
expect_eq "1.38 stored as 138" 138 "$(word_at "$PARAM" 1664)"
expect_eq "three rails" 3 "$(word_at "$PARAM" 1662)"

# .08 and 9 are the limits, both taken.
dvn <<'S'
key 4
key Tab x2
type .08
key Enter
dump eight.txt
key Esc
key 4
key Tab x2
type 9
key Enter
dump nine.txt
key Esc
key F3
key n
S
expect_eq ".08 taken" "0.08|" "$(text_at eight.txt 14 22 4)|$(line eight.txt 2)"
expect_eq "9 taken" "9.00" "$(text_at nine.txt 14 22 4)"
expect_eq "9 no message" "" "$(line nine.txt 2)"
expect_eq "9 stored" 900 "$(word_at "$PARAM" 1664)"
finish
