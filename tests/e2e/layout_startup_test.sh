#!/usr/bin/env bash
# Start-up loads the layout of the previous run and says so in the main
# menu's message line; a damaged or missing layout leaves an empty layout
# named NONAME.TRN in the current directory, and the damaged file as it was.
source "$(dirname "$0")/lib.sh" "$1"
W="$T/work"

# A first run names the layout and saves it (empty).
printf 'key 5\nkey 3\ntype my.trn\nkey Enter\nkey 2\nkey Esc\nkey F3\nkey n\n' | dvn
expect_eq "layout path kept" "$W/my.trn" "$(string_at "$PARAM" 1666 80)"

# The file gets a definition and a piece: key A, a straight from x 1000,
# on a work area 16 ft wide.
{
  head -c 1658 "$W/my.trn"
  bytes $(le16 16)
  head -c 1748 "$W/my.trn" | tail -c +1661
  bytes 54 52 41 43 4b 00 41 01 $(le16 900) 00 00 00 00
  bytes 50 49 45 43 45 00 $(le16 2)
  bytes 50 49 45 43 45 00 00 $(le16 1) 00 00 00 00 00 00 00 00 \
    $(le16 1000) $(le16 1128) 00 00 00 00 $(le16 200) $(le16 200) 00 00 00 00 \
    $(le16 1800) 00 00 00 00 00 00 $(le16 0) $(le16 0)
} > "$T/made.trn"
cp "$T/made.trn" "$W/my.trn"

printf 'dump start.txt\nkey 5\nkey 2\nkey Esc\nkey F3\nkey n\n' | dvn
expect_eq "loaded at start" "Track layout loaded." "$(text_at start.txt 2 2 20)"
expect_eq "path unchanged" "$W/my.trn" "$(string_at "$PARAM" 1666 80)"
expect_eq "saved again, the same layout" "" "$(cmp -i 1748 "$T/made.trn" "$W/my.trn")"
expect_eq "the loaded definition written at quit" 1762 "$(stat -c %s "$PARAM")"

# Damaged: the message says what is wrong, the file stays, the path is reset.
head -c 1750 "$T/made.trn" > "$W/my.trn"
printf 'dump damaged.txt\nkey F3\nkey n\n' | dvn
expect_eq "damage reported" "Layout file ends early: its pieces header is missing." \
  "$(text_at damaged.txt 2 2 53)"
expect_eq "damaged file untouched" 1750 "$(stat -c %s "$W/my.trn")"
expect_eq "default path" "$W/NONAME.TRN" "$(string_at "$PARAM" 1666 80)"

# Missing: no message, the default path again.
printf 'key 5\nkey 3\ntype gone.trn\nkey Enter\nkey Esc\nkey F3\nkey n\n' | dvn
expect_eq "path to a missing file" "$W/gone.trn" "$(string_at "$PARAM" 1666 80)"
printf 'dump missing.txt\nkey F3\nkey n\n' | dvn
expect_eq "no message" "$(printf '%78s' '')" "$(text_at missing.txt 2 2 78)"
expect_eq "default path again" "$W/NONAME.TRN" "$(string_at "$PARAM" 1666 80)"
finish
