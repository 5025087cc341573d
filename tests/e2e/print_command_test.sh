#!/usr/bin/env bash
# The printouts from the command line: --print and --summary, with no
# display, no script and no change to the parameter file.
source "$(dirname "$0")/lib.sh" "$1"
source "$(dirname "$0")/print_fixture.sh"
stub_lp

# cli ARGS...: one run in $T/work with data in $T/home, not headless.
cli() { (cd "$T/work" && timeout 20 "$DVN" --home "$T/home" "$@" > "$T/out" 2> "$T/err"); }

dvn <<'S'
key F3
S
fixture_layout "$T/work/NONAME.TRN" 4 4
cp "$T/work/NONAME.TRN" "$T/work/it's my \"yard\".TRN"
PARAM_SUM=$(md5sum < "$PARAM")

# --summary: the printed page's lines, ending in "\n" alone.
cli --summary NONAME.TRN --clock "2026-12-22 00:05:00"
expect_eq "summary exit" 0 $?
{ printf 'Summary Page   %-12s%29s%s %s\n' NONAME.TRN '' 12/22/26 '12:05:00 am'; cat <<'W'; } > "$T/want"

   Work area:       4' x  4'      Structures:    0     Crossover:    0
   Area used:       3' x  2'      Accessory:     0     Curve:        0
   Total track pieces:    2       Switch:        0     Straight:     2

Layout Element Details

     2 Straight(A): 10.00" long
W
expect_eq "summary text" "$(cat "$T/want")" "$(cat "$T/out")"
expect_eq "no carriage returns" 0 "$(tr -cd '\r' < "$T/out" | wc -c)"
expect_eq "nothing on standard error" "" "$(cat "$T/err")"

# --print to a named file: the first printer of PRTFILES.DAT (Letter, 60
# dpi) when none is selected; the same document every time for one clock.
cli --print NONAME.TRN --printout 4 --out "$T/a.pdf" --clock "2026-01-05 10:00:00"
expect_eq "print exit" 0 $?
expect_eq "said where" "Printed to $T/a.pdf" "$(cat "$T/out")"
expect_eq "pages" "Pages:           1" "$(pdfinfo "$T/a.pdf" | grep '^Pages:')"
expect_eq "Letter" "Page size:       612 x 792 pts (letter)" "$(pdfinfo "$T/a.pdf" | grep '^Page size:')"
page_gray "$T/a.pdf" 1 60 60 "$T/a.pgm"
expect_eq "the straight at 60 dpi: 71 dots from 30 + 10 + 84" 71 "$(dark_run "$T/a.pgm" 124 110 210)"
expect_eq "it starts there" "255 0" "$(gray_at "$T/a.pgm" 123 124) $(gray_at "$T/a.pgm" 124 124)"
cli --print NONAME.TRN --printout 4 --out "$T/b.pdf" --clock "2026-01-05 10:00:00"
expect_eq "the same bytes" "$(md5sum < "$T/a.pdf")" "$(md5sum < "$T/b.pdf")"
cli --print NONAME.TRN --printout 3 --out "$T/c.pdf" --clock "2026-01-05 10:00:00"
expect_eq "option 3: the summary after the picture" "Pages:           2" "$(pdfinfo "$T/c.pdf" | grep '^Pages:')"
expect_eq "its date from the clock" "1/5/26 10:00:00 am" \
  "$(pdftotext -fixed 6 -f 2 -l 2 "$T/c.pdf" - | sed -n 1p | grep -o '1/5/26.*')"
cli --print NONAME.TRN --printout 5 --out "$T/a.pdf"
expect_eq "--out replaces the file it names" 0 $?
expect_eq "the parameter file is not written" "$PARAM_SUM" "$(md5sum < "$PARAM")"
expect_eq "no lp for --out" "no" "$([ -e "$T/lp/args1" ] && echo yes || echo no)"

# Without --out the document goes where the port goes: LPT1 to the queue.
cli --print NONAME.TRN --printout 6
expect_eq "sent exit" 0 $?
expect_eq "sent" "Sent to the print queue: request id is Stub-1 (1 file(s))" "$(cat "$T/out")"
expect_eq "to lp" "Pages:           1" "$(pdfinfo "$T/lp/doc1.pdf" | grep '^Pages:')"
LP_EXIT=2 cli --print NONAME.TRN --printout 4
expect_eq "lp fails: a file, exit 0" 0 $?
expect_eq "lp fails: why and where" \
  "dorvane: lp: Error - no default destination available.; printed to $T/work/NONAME-1.pdf" "$(cat "$T/err")"

# Printer record 2 chosen by hand in the parameter file: grey A4 at 150
# dpi, to LPT2, which writes beside the layout, under its own name.
{
  printf 'Grey A4'; head -c 45 /dev/zero; w 150; w 150; b 2; b 0; b 1; b 0; w 150; w 150
  head -c $((375 - 64)) /dev/zero
} | dd of="$PARAM" bs=1 seek=$((146 + 375)) conv=notrunc status=none
w 5 | dd of="$PARAM" bs=1 seek=1746 conv=notrunc status=none
cli --print "it's my \"yard\".TRN" --printout 4 --printer 2
expect_eq "record 2 exit" 0 $?
expect_eq "a file named after the layout" "Printed to $T/work/it's my \"yard\"-1.pdf" "$(cat "$T/out")"
expect_eq "A4" "Page size:       595.276 x 841.89 pts (A4)" \
  "$(pdfinfo "$T/work/it's my \"yard\"-1.pdf" | grep '^Page size:')"

# Failures: 2 for bad arguments, 1 for a layout or a document that fails.
for args in "--print NONAME.TRN" "--print NONAME.TRN --printout 7" "--printout 4" \
  "--print NONAME.TRN --printout 4 --printer 5" "--print NONAME.TRN --printout 4 --summary NONAME.TRN" \
  "--summary NONAME.TRN --out x.pdf" "--summary NONAME.TRN -m" "--print"; do
  # shellcheck disable=SC2086
  cli $args
  expect_eq "bad arguments: $args" 2 $?
done
# An empty value, or the next option where a value belongs, is refused:
# it would read as the option left out (the queue, the interactive
# program) or make "--home" a layout's name.
FILES_BEFORE=$(ls -A "$T/work")
bad_values() {
  cli --print NONAME.TRN --printout 4 --out ""; echo "out empty $?"
  cli --summary ""; echo "summary empty $?"
  cli --summary --home "$T/home"; echo "summary option $?"
  cli --print NONAME.TRN --printout 4 --out --summary; echo "out option $?"
  cli --print "" --printout 4; echo "print empty $?"
  cli --home "" --summary NONAME.TRN; echo "home empty $?"
  cli --chdir --print NONAME.TRN --printout 4; echo "chdir option $?"
  cli --adapter "" --help; echo "adapter empty $?"
  cli --print NONAME.TRN --printout "" ; echo "printout empty $?"
}
expect_eq "bad values: usage, exit 2" "out empty 2
summary empty 2
summary option 2
out option 2
print empty 2
home empty 2
chdir option 2
adapter empty 2
printout empty 2" "$(bad_values)"
expect_eq "the usage said why" "dorvane: option --out needs a value, not the option --summary" \
  "$(cli --print NONAME.TRN --printout 4 --out --summary; head -n 1 "$T/err")"
expect_eq "no printout made" "$FILES_BEFORE" "$(ls -A "$T/work")"

# An output that is not a regular file is written into as it is: a
# device, a FIFO, "-" for standard output; the same bytes as a file.
cli --print NONAME.TRN --printout 4 --out "$T/file.pdf" --clock "2026-01-05 10:00:00"
cli --print NONAME.TRN --printout 4 --out /dev/null --clock "2026-01-05 10:00:00"
expect_eq "/dev/null: exit" 0 $?
expect_eq "/dev/null: still a device" "character special file" "$(stat -c %F /dev/null)"
expect_eq "/dev/null: nothing beside it" "" "$(ls -a /dev | grep -F 'null.dvn-tmp' || true)"
cli --print NONAME.TRN --printout 4 --out - --clock "2026-01-05 10:00:00"
expect_eq "-: exit" 0 $?
expect_eq "-: the document alone on standard output" "$(md5sum < "$T/file.pdf")" "$(md5sum < "$T/out")"
expect_eq "-: no file named -" "no" "$([ -e "$T/work/-" ] && echo yes || echo no)"
mkfifo "$T/fifo"
timeout 20 cat "$T/fifo" > "$T/from-fifo" &
cli --print NONAME.TRN --printout 4 --out "$T/fifo" --clock "2026-01-05 10:00:00"
expect_eq "FIFO: exit" 0 $?
wait
expect_eq "FIFO: the document through it" "$(md5sum < "$T/file.pdf")" "$(md5sum < "$T/from-fifo")"
expect_eq "FIFO: still a FIFO" "fifo" "$(stat -c %F "$T/fifo")"
cli --print NONAME.TRN --printout 4 --out "$T"
expect_eq "a directory: exit 1" "1 dorvane: Cannot write $T: Is a directory" "$? $(cat "$T/err")"

cli --print MISSING.TRN --printout 4 --out "$T/x.pdf"
expect_eq "missing layout" 1 $?
expect_eq "missing layout: why" "dorvane: MISSING.TRN: Cannot open layout file: No such file or directory" "$(cat "$T/err")"
cli --print NONAME.TRN --printout 4 --printer 3 --out "$T/x.pdf"
expect_eq "empty record" 1 $?
expect_eq "empty record: why" "dorvane: Printer record 3 is empty or cannot be used." "$(cat "$T/err")"
cli --print NONAME.TRN --printout 4 --out "$T/missing/x.pdf"
expect_eq "unwritable out" 1 $?
expect_eq "nothing made" "no" "$([ -e "$T/x.pdf" ] && echo yes || echo no)"
expect_eq "the parameter file is still not written" "$(md5sum < "$T/home/DVNPARM.PRM")" "$(md5sum < "$PARAM")"

# A PRTFILES.DAT that cannot be read, when no printer is selected: why,
# not "holds no printer"; a FIFO is not waited on.
mv "$T/home/PRTFILES.DAT" "$T/PRTFILES.kept"
mkdir "$T/home/PRTFILES.DAT"
cli --print NONAME.TRN --printout 4 --out "$T/x.pdf"
expect_eq "list a directory" "1 dorvane: PRTFILES.DAT cannot be read: Is a directory" "$? $(cat "$T/err")"
rmdir "$T/home/PRTFILES.DAT"
mkfifo "$T/home/PRTFILES.DAT"
cli --print NONAME.TRN --printout 4 --out "$T/x.pdf"
expect_eq "list a FIFO" "1 dorvane: PRTFILES.DAT cannot be read: it is not a regular file" "$? $(cat "$T/err")"
rm "$T/home/PRTFILES.DAT"
mv "$T/PRTFILES.kept" "$T/home/PRTFILES.DAT"

# With no parameter file at all none is made.
rm -rf "$T/home2"
(cd "$T/work" && "$DVN" --home "$T/home2" --summary NONAME.TRN > /dev/null)
expect_eq "no DVNPARM.PRM made" "no" "$([ -e "$T/home2/DVNPARM.PRM" ] && echo yes || echo no)"
finish
