# A small layout for the printing tests, written byte by byte: key A a
# straight of 10.00 in (70 world units), one laid across from (84, 84) to
# (154, 84) and one down from (252, 84) to (252, 154). Needs lib.sh.

b() { printf "\\$(printf '%03o' "$1")"; }
w() { local v=$((($1 + 65536) % 65536)); b $((v & 255)); b $((v >> 8)); }
# straight_record SLOT X0 Y0 X1 Y1 A0 A1: a piece record with open ends.
straight_record() {
  head -c 6 /dev/zero; b "$1"; w 0; w 0; w 0; w 0; w 0
  w "$2"; w "$4"; w 0; w 0; w "$3"; w "$5"; w 0; w 0; w "$6"; w "$7"; w 0; w 0; w 0; w 0
}

# fixture_layout FILE WIDTH_FT DEPTH_FT: the layout, with the settings
# record of $PARAM (a run must have written it) and that work area.
fixture_layout() {
  head -c 1748 "$PARAM" > "$1"
  { w "$2"; w "$3"; } | dd of="$1" bs=1 seek=1658 conv=notrunc status=none
  {
    printf 'TRACK\0A'; b 1; w 1000; w 0; w 0
    head -c 6 /dev/zero; w 3
    straight_record 0 84 84 154 84 1800 0
    straight_record 0 252 84 252 154 900 2700
  } >> "$1"
}

# A stub lp first on PATH: it writes its arguments, one a line, and the
# document it was given to $T/lp/; LP_EXIT and LP_SAY choose its answer.
stub_lp() {
  mkdir -p "$T/bin" "$T/lp"
  cat > "$T/bin/lp" <<STUB
#!/bin/sh
n=\$(ls "$T/lp" | grep -c '^args' || true)
n=\$((n + 1))
for a in "\$@"; do printf '%s\n' "\$a"; done > "$T/lp/args\$n"
for a in "\$@"; do last=\$a; done
cp "\$last" "$T/lp/doc\$n.pdf"
echo "LC_ALL=\$LC_ALL" > "$T/lp/env\$n"
if [ "\${LP_EXIT:-0}" != 0 ]; then echo "\${LP_SAY:-lp: Error - no default destination available.}" >&2; exit "\$LP_EXIT"; fi
echo "request id is Stub-\$n (1 file(s))"
STUB
  chmod +x "$T/bin/lp"
  export PATH="$T/bin:$PATH"
}

# A PATH with no lp on it, but the tools the tests use.
no_lp_path() {
  mkdir -p "$T/nolp"
  local t
  for t in sh cat cp ls grep; do ln -sf "$(command -v $t)" "$T/nolp/$t"; done
  echo "$T/nolp"
}

# page_gray PDF PAGE DPIX DPIY OUT: the page rendered without smoothing as
# a binary PGM; gray_at OUT X Y: one pixel's grey (0 black, 255 white).
page_gray() {
  pdftoppm -aa no -aaVector no -gray -rx "$3" -ry "$4" -f "$2" -l "$2" -singlefile "$1" "${5%.pgm}"
}
pgm_width() { head -c 64 "$1" | sed -n 2p | cut -d' ' -f1; }
pgm_header() { head -c 64 "$1" | head -n 3 | wc -c; }
gray_at() {
  local width header
  width=$(pgm_width "$1"); header=$(pgm_header "$1")
  od -An -tu1 -j $((header + $3 * width + $2)) -N 1 "$1" | tr -d ' '
}
# dark_run OUT Y X0 X1: how many pixels of row Y from X0 to X1 are dark.
dark_run() {
  local width header
  width=$(pgm_width "$1"); header=$(pgm_header "$1")
  od -An -tu1 -v -w1 -j $((header + $2 * width + $3)) -N $(($4 - $3 + 1)) "$1" | awk '$1 < 128 { n++ } END { print n + 0 }'
}

# expect_text WHAT DUMP ROW COL TEXT: the dumped screen shows TEXT there.
expect_text() { expect_eq "$1" "$5" "$(text_at "$2" "$3" "$4" "${#5}")"; }
