#!/usr/bin/env bash
# Printing through the Printer Control menu: choosing a printer with 2,
# the printouts 3 to 6 as PDF at true size, the ports, and Esc.
source "$(dirname "$0")/lib.sh" "$1"
source "$(dirname "$0")/print_fixture.sh"
# Every run that reaches LPT1 finds this lp first on PATH.
stub_lp

dvn <<'S'
key F3
S
fixture_layout "$T/work/NONAME.TRN" 4 4
expect_eq "no printer list at start-up" "no" "$([ -e "$T/home/PRTFILES.DAT" ] && echo yes || echo no)"

# Option 2: record 2 from printer 2 of the list (A4) at 120 dpi, to LPT2.
dvn --clock "2026-01-05 10:00:00" <<'S'
key 2
key 2
dump options.txt
type 2
key Tab
type 2
key Tab
type 120
key Tab
type LPT2
key Enter
dump applied.txt
key Esc
dump menu.txt
key 4
idle
dump printed.txt
key 5
idle
key 6
idle
key Esc
key F3
S
expect_eq "exit code" 0 $?
expect_text "the list written when first needed" options.txt 2 2 "PRTFILES.DAT written with the default printers."
expect_text "the list's printers" options.txt 12 6 "1  PDF printer, Letter: 60, 72, 120, 150, 300 dpi, Letter, colour"
expect_eq "default list file" 2 "$(grep -c "^PDF printer" "$T/home/PRTFILES.DAT")"
expect_text "applied" applied.txt 2 2 "Printer record 2 selected."
expect_text "record line" applied.txt 7 5 "2 * PDF printer, A4 at 120 x 120 dpi, A4, colour"
expect_text "printer line" menu.txt 3 4 "Printer: PDF printer, A4 at 120 x 120 dpi to LPT2"
expect_text "printed to a file beside the layout" printed.txt 2 2 "Printed to NONAME-1.pdf"
# The settings record, as the quit wrote it.
expect_eq "selected printer" 1 "$(word_at "$PARAM" 25)"
expect_eq "printer name" "PDF printer, A4" "$(string_at "$PARAM" 27 119)"
expect_eq "record 1 still empty" 0 "$(od -An -tu1 -j 146 -N 1 "$PARAM" | tr -d ' ')"
expect_eq "record 2's name" "PDF printer, A4" "$(string_at "$PARAM" $((146 + 375)) 52)"
expect_eq "record 2 across" 120 "$(word_at "$PARAM" $((146 + 375 + 52)))"
expect_eq "record 2 down" 120 "$(word_at "$PARAM" $((146 + 375 + 54)))"
expect_eq "flags: mouse and LPT2 only" 5 "$(word_at "$PARAM" 1746)"

# Option 4 at 120 dpi on A4: one page; the straight across from (84, 84)
# is 70 dots long from the half-inch margin (60 dots) and the 10-dot border.
PDF="$T/work/NONAME-1.pdf"
expect_eq "pages" "Pages:           1" "$(pdfinfo "$PDF" | grep '^Pages:')"
expect_eq "A4" "Page size:       595.276 x 841.89 pts (A4)" "$(pdfinfo "$PDF" | grep '^Page size:')"
page_gray "$PDF" 1 120 120 "$T/p4.pgm"
expect_eq "across: 71 dots from 154 to 224" 71 "$(dark_run "$T/p4.pgm" 154 150 230)"
expect_eq "across starts at 154" "255 0" "$(gray_at "$T/p4.pgm" 153 154) $(gray_at "$T/p4.pgm" 154 154)"
expect_eq "down: a dark column from 154 to 224" "255 0 0 255" \
  "$(gray_at "$T/p4.pgm" 322 153) $(gray_at "$T/p4.pgm" 322 154) $(gray_at "$T/p4.pgm" 322 224) $(gray_at "$T/p4.pgm" 322 225)"
# Option 5, the overview at 2 dots an inch: the straight is one line from
# 60 + 3 + 24 to 60 + 3 + 44; option 6 at 4 dots an inch.
page_gray "$T/work/NONAME-2.pdf" 1 120 120 "$T/p5.pgm"
expect_eq "overview 2 dpi-of-layout: 21 dots" 21 "$(dark_run "$T/p5.pgm" 87 80 110)"
page_gray "$T/work/NONAME-3.pdf" 1 120 120 "$T/p6.pgm"
expect_eq "overview 4: 41 dots" 41 "$(dark_run "$T/p6.pgm" $((60 + 6 + 48)) 100 170)"
expect_eq "no lp for LPT2" "no" "$([ -e "$T/lp/args1" ] && echo yes || echo no)"

# LPT1: option 3 (the picture, then the summary page) to the stub queue;
# then lp failing, then lp missing: the document goes to a file and the
# message says why.
dvn --clock "2026-01-05 10:00:00" <<'S'
key 2
key 2
key Tab
key Tab
key Tab
type LPT1
key Enter
key Esc
key 3
idle 2
dump sent.txt
key Esc
key F3
S
expect_text "sent" sent.txt 2 2 "Sent to the print queue: request id is Stub-1 (1 file(s))"
expect_eq "lp's arguments" "-t NONAME.TRN NONAME.pdf" \
  "$(sed -n 1,2p "$T/lp/args1" | tr '\n' ' ')$(basename "$(sed -n 3p "$T/lp/args1")")"
expect_eq "lp runs in the C locale" "LC_ALL=C" "$(cat "$T/lp/env1")"
expect_eq "two pages" "Pages:           2" "$(pdfinfo "$T/lp/doc1.pdf" | grep '^Pages:')"
expect_eq "summary page" "Summary Page   NONAME.TRN                                 1/5/26 10:00:01 am" \
  "$(pdftotext -fixed 6 -f 2 -l 2 "$T/lp/doc1.pdf" - | sed -n 1p | sed 's/^ *//')"
expect_eq "summary line" '2 Straight(A): 10.00" long' \
  "$(pdftotext -fixed 6 -f 2 -l 2 "$T/lp/doc1.pdf" - | grep 'Straight(' | sed 's/^ *//')"
expect_eq "nothing beside the layout" "no" "$([ -e "$T/work/NONAME-4.pdf" ] && echo yes || echo no)"

LP_EXIT=1 dvn <<'S'
key 2
key 4
idle
dump failed.txt
key Esc
key F3
S
expect_text "lp failed" failed.txt 2 2 "lp: Error - no default destination available.; printed to NONAME-4.pdf"
expect_eq "the fallback file" "Pages:           1" "$(pdfinfo "$T/work/NONAME-4.pdf" | grep '^Pages:')"
(PATH=$(no_lp_path) dvn <<'S'
key 2
key 4
idle
dump missing.txt
key Esc
key F3
S
)
expect_text "lp missing" missing.txt 2 2 "lp: not found; printed to NONAME-5.pdf"

# Esc during a long printout: 12 pages at 60 dpi of a 16 x 16 ft area;
# page 1 is made (the idle lets it go by), and Esc as page 2 is about to
# be made cancels: nothing sent, no file.
fixture_layout "$T/work/NONAME.TRN" 16 16
rm -f "$T/lp/"*
dvn <<'S'
key 2
key 2
key Tab
key Tab
type 60
key Enter
key Esc
key 4
idle
dump page2.txt
key Esc
dump cancelled.txt
key Esc
key F3
S
expect_text "progress" page2.txt 2 2 "Printing page 2 of 12 ..."
expect_text "cancelled" cancelled.txt 2 2 "Printing cancelled."
expect_eq "nothing sent" "" "$(ls "$T/lp")"
expect_eq "no new file" "NONAME-1.pdf NONAME-2.pdf NONAME-3.pdf NONAME-4.pdf NONAME-5.pdf" \
  "$(cd "$T/work" && ls NONAME-*.pdf | tr '\n' ' ' | sed 's/ $//')"
expect_eq "no temporary file" "" "$(cd "$T/work" && ls -A | grep '^\.' || true)"

# A stored CGA driver prints as VGA does: the same document.
fixture_layout "$T/work/NONAME.TRN" 4 4
for a in vga cga; do
  dvn --adapter "$a" --clock "2026-01-05 10:00:00" <<'S'
key 2
key 4
idle
key Esc
key F3
S
  cp "$T/lp/doc1.pdf" "$T/$a.pdf"
  rm -f "$T/lp/"*
done
expect_eq "CGA prints as VGA" "$(md5sum < "$T/vga.pdf")" "$(md5sum < "$T/cga.pdf")"

# A damaged PRTFILES.DAT: its bad lines are skipped and counted.
cat > "$T/home/PRTFILES.DAT" <<'L'
# mine
Office grey | 72, 150x75 | Letter | grey
Broken line
Laser | 1200 | A4 | grey
L
dvn <<'S'
key 2
key 2
dump damaged.txt
key F1
dump help.txt
key Esc
key Esc
key Esc
key F3
S
expect_text "skipped lines" damaged.txt 2 2 "2 lines of PRTFILES.DAT could not be read and were skipped."
expect_text "the good printer" damaged.txt 12 6 "1  Office grey: 72, 150x75 dpi, Letter, grey"
expect_text "no second printer" damaged.txt 13 5 "$(printf '%70s' '')"
expect_eq "option 2's help" 1 "$(grep -c ' Help: Printer Options ' "$T/work/help.txt")"

# Refused values: each says why and beeps, editing goes on in its field,
# and nothing changes until Enter finds all of them sound.
cp "$PARAM" "$T/param.before"
rm -f "$T/log"
dvn <<'S'
key 2
key 2
type 5
key Enter
dump record.txt
type 2
key Tab
type 9
key Enter
dump printer.txt
type 1
key Tab
type 100
key Enter
dump resolution.txt
type 72
key Tab
type LPT9
key Enter
dump port.txt
key Esc
key Esc
key F3
S
expect_text "record refused" record.txt 2 2 "Invalid printer record: 1 to 4"
expect_text "printer refused" printer.txt 2 2 "Invalid printer: 1 to 1"
expect_text "resolution refused" resolution.txt 2 2 "Resolutions offered: 72, 150x75 dpi"
expect_text "port refused" port.txt 2 2 "Invalid port: LPT1, LPT2, LPT3 or PRN"
expect_eq "four beeps" 4 "$(count_in_log beep)"
expect_eq "nothing changed" "$(md5sum < "$T/param.before")" "$(md5sum < "$PARAM")"
# A printer name of 44 characters: the printer line and the record line
# shorten it with "..." and keep the resolution and the port, inside the
# frame, in both menus. Printers beyond the six shown are counted.
LONG="A printer whose name has forty-four letters."
{
  echo "$LONG | 300 | Letter | grey"
  for i in 2 3 4 5 6 7 8; do echo "Printer $i | 72 | A4 | grey"; done
} > "$T/home/PRTFILES.DAT"
dvn <<'S'
key 2
key 2
dump list.txt
type 1
key Tab
type 1
key Tab
type 300
key Tab
type LPT1
key Enter
dump long.txt
key Esc
dump long-menu.txt
key Esc
key F3
S
SHORT="${LONG:0:39}..."
expect_text "option 2: printer line" long.txt 3 4 "Printer: $SHORT at 300 x 300 dpi to LPT1"
expect_text "option 2: nothing wraps" long.txt 4 1 "│$(printf '%78s' '')│"
expect_text "option 2: the frame stays" long.txt 3 80 "│"
expect_text "option 2: record line" long.txt 6 5 "1 * ${LONG:0:37}... at 300 x 300 dpi, Letter, grey"
expect_text "option 2: record line's frame" long.txt 6 80 "│"
expect_text "menu: printer line" long-menu.txt 3 4 "Printer: $SHORT at 300 x 300 dpi to LPT1"
expect_text "menu: the frame stays" long-menu.txt 3 80 "│"
expect_text "the six shown and the rest counted" list.txt 18 5 "... and 2 more (numbers up to 8)"
expect_eq "the whole name is kept" "$LONG" "$(string_at "$PARAM" 27 119)"

# PRTFILES.DAT that is a directory: the list and the message say why,
# and so does a printout, whose port lines cannot be known.
rm "$T/home/PRTFILES.DAT"
mkdir "$T/home/PRTFILES.DAT"
dvn <<'S'
key 2
key 2
dump dir.txt
type 1
key Tab
type 1
key Enter
dump dir-apply.txt
key Esc
key 4
idle
dump dir-print.txt
key Esc
key F3
S
WHY="PRTFILES.DAT cannot be read: Is a directory"
expect_text "a directory: message" dir.txt 2 2 "$WHY"
expect_text "a directory: in place of <none>" dir.txt 12 5 "$WHY"
expect_text "a directory: choosing a printer" dir-apply.txt 2 2 "$WHY"
expect_text "a directory: the list still says why" dir-apply.txt 12 5 "$WHY"
expect_text "a directory: printing" dir-print.txt 2 2 "$WHY"
finish
