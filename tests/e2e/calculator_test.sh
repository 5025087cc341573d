#!/usr/bin/env bash
# The Track Section Geometry Calculator, opened with F2 from the Track
# Section Edit form: its figure, dimension lines and texts on the graphics
# screen, S and R computed either way, refused input and the error mark, the
# results as the form's hints, and the drivers that have no figure.
source "$(dirname "$0")/lib.sh" "$1"

see() { expect_eq "$1" "$5" "$(text_at "$2" "$3" "$4" ${#5})"; }

# Where the VGA screen shows things (8 x 8 characters; the tops of the
# glyphs of the S and R lines, the columns of their values, the error mark).
S_TOP=348
R_TOP=360
INPUT_X=184
COMPUTED_X=376
ERROR_X=240

# Glyphs for reading the screen: every character that the checks read,
# typed into the S field in groups of five and dumped there.
TITLE="Track Section Geometry Calculator"
alphabet=""
for ((i = 0; i < ${#TITLE}; i++)); do
  c=${TITLE:i:1}
  [[ $alphabet == *"$c"* ]] || alphabet+=$c
done
alphabet+="0123456789.:<-ERMN"
groups=()
for ((i = 0; i < ${#alphabet}; i += 5)); do groups+=("${alphabet:i:5}"); done
learning=""
for ((i = 0; i < ${#groups[@]}; i++)); do
  learning+="key Home"$'\n'"type ${groups[i]}"$'\n'"pixels glyphs-$i.hex $INPUT_X $S_TOP 40 $GLYPH_ROWS"$'\n'
done

# values DUMP: S, R, M and N as shown.
values() {
  echo "$(glyphs_at "$1" $INPUT_X $S_TOP 5)|$(glyphs_at "$1" $INPUT_X $R_TOP 5)|$(glyphs_at "$1" $COMPUTED_X $S_TOP 5)|$(glyphs_at "$1" $COMPUTED_X $R_TOP 5)"
}
# marks DUMP: what stands where the error marks of the S and R lines go.
marks() { echo "$(glyphs_at "$1" $ERROR_X $S_TOP 7)|$(glyphs_at "$1" $ERROR_X $R_TOP 7)"; }
NO_MARKS="       |       "

# A crossover key, the calculator, S given, back to the form and the
# calculator again, then S and R refused and accepted.
dvn <<S
key 3
key 1
type 4
key Enter
dump form0.txt
key F2
pixels open.hex 0 0 640 480
${learning}key Home
type  8.75
key F1
pixels s875.hex 0 0 640 480
key Esc
dump form1.txt
key F2
pixels reopened.hex 0 0 640 480
type 36.00
key F1
pixels s3600.hex 0 0 640 480
key Home
type 36.01
key F1
pixels s3601.hex 0 0 640 480
key Home
type 8.7a
key F1
pixels letter.hex 0 0 640 480
key Tab
pixels tab.hex 0 0 640 480
type 37.00
key F2
pixels r37.hex 0 0 640 480
key Home
type 12.37
key F2
pixels r1237.hex 0 0 640 480
key Esc
dump form2.txt
key F3
key Esc
key Esc
key F3
key n
S
expect_eq "exit code" 0 $?
for ((i = 0; i < ${#groups[@]}; i++)); do learn_glyphs "glyphs-$i.hex" 0 0 "${groups[i]}"; done

# The screen as it opens: title, frame, figure, dimension lines, letters,
# texts; the results are still 0.
expect_eq "title" "$TITLE" "$(glyphs_at open.hex 160 5 ${#TITLE})"
expect_eq "frame, left edges" "00F000F00" "$(pixel_run open.hex 8 100 9)"
expect_eq "frame, right edges" "F000F0" "$(pixel_run open.hex 562 100 6)"
expect_eq "frame, top" "$(repeat F 557)" "$(pixel_run open.hex 10 20 557)"
expect_eq "frame, bottom" "$(repeat F 557)" "$(pixel_run open.hex 10 318 557)"
expect_eq "top straight: rails and a tie" "77777777666777777777" "$(pixel_run open.hex 220 76 20)"
expect_eq "top straight: three rails" "007000070000700" "$(pixel_column open.hex 225 69 15)"
expect_eq "left curve: three rails" "007000070000700" "$(pixel_run open.hex 44 162 15)"
expect_eq "90-degree crossover: outline" "D000D000D000D000D" "$(pixel_run open.hex 251 145 17)"
expect_eq "S: solid line at the points" "$(repeat B 36)" "$(pixel_column open.hex 139 250 36)"
expect_eq "S: solid line at the straight's end" "$(repeat B 36)" "$(pixel_column open.hex 200 250 36)"
expect_eq "S: dotted line" "$(repeat BB00 15)BB" "$(pixel_run open.hex 139 280 62)"
expect_eq "R: dotted line" "$(repeat BB00 17)" "$(pixel_run open.hex 71 163 68)"
expect_eq "N: dotted line" "$(repeat BB00 18)B" "$(pixel_column open.hex 505 163 73)"
# The M line's first 24 pixels cross rails.
diagonal=""
for ((i = 24; i <= 36; i++)); do diagonal+=$(pixel_run open.hex $((224 + i)) $((163 - i)) 1); done
expect_eq "M: dotted line" "$(repeat BB00 3)B" "$diagonal"
expect_eq "M: its ends" "BB" "$(pixel_run open.hex 224 163 1)$(pixel_run open.hex 260 127 1)"
expect_eq "letter R" "R" "$(glyphs_at open.hex 100 153 1)"
expect_eq "letter S" "S" "$(glyphs_at open.hex 170 270 1)"
expect_eq "letter N" "N" "$(glyphs_at open.hex 507 196 1)"
expect_eq "letter M" "M" "$(glyphs_at open.hex 214 156 1)"
expect_eq "labels" "S:|R:|M:|N:" "$(glyphs_at open.hex 160 $S_TOP 2)|$(glyphs_at open.hex 160 $R_TOP 2)|$(glyphs_at open.hex 352 $S_TOP 2)|$(glyphs_at open.hex 352 $R_TOP 2)"
expect_eq "values at the start" " 0.00| 0.00| 0.00| 0.00" "$(values open.hex)"
expect_eq "no marks at the start" "$NO_MARKS" "$(marks open.hex)"

# S = 8.75: R = 8.75 / sin 45, M = 2R - 2S, N = 12.37 x 0.828427.
expect_eq "from S 8.75" " 8.75|12.37| 7.24|10.25" "$(values s875.hex)"
expect_eq "from S 8.75: no mark" "$NO_MARKS" "$(marks s875.hex)"
# The form's hints; nothing else of it changed.
see "arc=45 hint" form1.txt 4 32 "(Computed length, arc=45: 10.25)"
see "arc=90 hint" form1.txt 5 32 "(Computed length, arc=90:  7.24)"
expect_eq "hints before" "" "$(text_at form0.txt 4 32 33 | tr -d ' ')"
expect_eq "the rest of the form" "$(sed '4,5d' "$T/work/form0.txt")" "$(sed '4,5d' "$T/work/form1.txt")"
# Opened again, it shows the kept results.
expect_eq "reopened" " 8.75|12.37| 7.24|10.25" "$(values reopened.hex)"

# 36.00 is taken; its radius, above 36.00, marks the S line.
expect_eq "from S 36.00" "36.00|50.91|29.82|42.18" "$(values s3600.hex)"
expect_eq "radius above 36.00 marked" "<-Error|       " "$(marks s3600.hex)"
# 36.01 and a letter are refused and change nothing.
expect_eq "36.01 refused" "36.01|50.91|29.82|42.18" "$(values s3601.hex)"
expect_eq "36.01 marked" "<-Error|       " "$(marks s3601.hex)"
expect_eq "letter refused" "8.7a1|50.91|29.82|42.18" "$(values letter.hex)"
expect_eq "letter marked" "<-Error|       " "$(marks letter.hex)"
expect_eq "mark cleared by the next key" "$NO_MARKS" "$(marks tab.hex)"
# R: 37.00 is refused on its own line; 12.37 gives S back.
expect_eq "R 37.00 refused" "8.7a1|37.00|29.82|42.18" "$(values r37.hex)"
expect_eq "R 37.00 marked" "       |<-Error" "$(marks r37.hex)"
expect_eq "from R 12.37" " 8.75|12.37| 7.24|10.25" "$(values r1237.hex)"
expect_eq "from R 12.37: no mark" "$NO_MARKS" "$(marks r1237.hex)"
see "arc=45 hint again" form2.txt 4 32 "(Computed length, arc=45: 10.25)"
see "arc=90 hint again" form2.txt 5 32 "(Computed length, arc=90:  7.24)"
expect_eq "a beep for each refusal" 3 "$(count_in_log beep)"

# EGA: the figure's heights follow the pixel aspect (1.37) and the lines
# of text are one pixel apart.
rm -f "$PARAM"
dvn --adapter ega <<'S'
key 3
key 1
key F2
type  8.75
key F1
pixels ega.hex 0 0 640 350
key Esc
key Esc
key Esc
key F3
key n
S
expect_eq "EGA: exit code" 0 $?
expect_eq "EGA: solid line" "$(repeat B 27)" "$(pixel_column ega.hex 139 182 27)"
expect_eq "EGA: frame bottom" "$(repeat F 557)" "$(pixel_run ega.hex 10 227 557)"
expect_eq "EGA: from S 8.75" " 8.75|12.37| 7.24|10.25" \
  "$(glyphs_at ega.hex $INPUT_X 248 5)|$(glyphs_at ega.hex $INPUT_X 257 5)|$(glyphs_at ega.hex $COMPUTED_X 248 5)|$(glyphs_at ega.hex $COMPUTED_X 257 5)"

# Drivers without a figure: EGA64 found at start-up, MCGA chosen in the
# video settings. F2 shows nothing and the form goes on (Esc leaves it).
rm -f "$PARAM" "$T/log"
dvn --adapter ega64 <<'S'
key 3
key 1
type 4
key Enter
type 6
key Tab
type 6
key Tab
type 90
key Enter
dump before.txt
key F2
dump after.txt
key Esc
dump menu.txt
key Esc
key F3
key n
S
expect_eq "EGA64: exit code" 0 $?
expect_eq "EGA64: form unchanged" "$(cat "$T/work/before.txt")" "$(cat "$T/work/after.txt")"
see "EGA64: the form's Esc" menu.txt 3 3 "A:Cros"

rm -f "$PARAM" "$T/work/before.txt" "$T/work/after.txt"
dvn <<'S'
key 1
key 1
key 2
key Esc
dump video.txt
key Esc
key 3
key 1
type 4
key Enter
type 6
key Tab
type 6
key Tab
type 90
key Enter
dump before.txt
key F2
dump after.txt
key Esc
dump menu.txt
key Esc
key F3
key n
S
expect_eq "MCGA: exit code" 0 $?
see "MCGA chosen" video.txt 5 11 "Video adapter type: MCGA"
expect_eq "MCGA: form unchanged" "$(cat "$T/work/before.txt")" "$(cat "$T/work/after.txt")"
see "MCGA: the form's Esc" menu.txt 3 3 "A:Cros"
expect_eq "no beep without a figure" 0 "$(count_in_log beep)"
finish
