#!/usr/bin/env bash
# "4" in the Track Definition Menu: every type drawn in its four panels on
# the graphics screen of each adapter, and the menu back after any key.
source "$(dirname "$0")/lib.sh" "$1"

# define_keys ADAPTER: a new parameter file made on that adapter, with a
# key of every type.
define_keys() {
  rm -f "$PARAM"
  printf 'key F3\n' | dvn --adapter "$1"
  {
    track_record TRACK A 1 900 0
    track_record TRACK B 2 1800 225
    track_record TRACK C 3 2400 150 1; track_record OTHER C 3 900 0
    track_record TRACK D 4 600 300 1; track_record OTHER D 4 650 0
    track_record TRACK E 5 1200 605
    track_record TRACK F 6 500 0
  } >> "$PARAM"
}

# count PIX X0 Y0 X1 Y1 WHICH: pixels in the rectangle whose colour digit
# matches the awk pattern WHICH.
count() {
  awk -v x0="$2" -v y0="$3" -v x1="$4" -v y1="$5" -v which="$6" '
    NR - 1 >= y0 && NR - 1 <= y1 {
      for (x = x0; x <= x1; x++) if (substr($0, x + 1, 1) ~ which) n++
    }
    END { print n + 0 }' "$T/work/$1"
}

for adapter in vga ega cga; do
  define_keys "$adapter"
  script="key 3"$'\n'
  for k in A B C D E F; do
    script+="key $k"$'\n'"key 4"$'\n'"pixels $adapter-$k.pix 0 0 640 ROWS"$'\n'"key Space"$'\n'
  done
  script+="dump $adapter-menu.txt"$'\n'"key Esc"$'\n'"key F3"$'\n'
  case $adapter in vga) rows=480 ;; ega) rows=350 ;; cga) rows=200 ;; esac
  dvn --adapter "$adapter" <<<"${script//ROWS/$rows}"
  expect_eq "$adapter: exit code" 0 $?
  expect_eq "$adapter: menu back" "A:Straight, 9.00" "$(text_at "$adapter-menu.txt" 3 3 16)"
  half=$((rows / 2))
  for k in A B C D E F; do
    pix="$adapter-$k.pix"
    expect_eq "$adapter $k: whole screen" "$rows" "$(wc -l < "$T/work/$pix")"
    # The piece in each panel: away from the captions, something drawn
    # (on CGA every drawn pixel is colour 1; elsewhere not the text's white).
    if [ "$adapter" = cga ]; then drawn='[^0]'; else drawn='[^0F]'; fi
    top=$((rows / 10)); low=$((half + rows / 10)); bottom=$((rows - rows / 10))
    for panel in "4 $top 310 $((half - 4))" "330 $top 635 $((half - 4))" \
                 "4 $low 310 $bottom" "330 $low 635 $bottom"; do
      n=$(count "$pix" $panel "$drawn")
      [ "$n" -gt 20 ] || fail "$adapter $k: panel ($panel) has $n drawn pixels"
    done
    # The captions: text in the first rows of each panel and on the last line.
    [ "$(count "$pix" 4 1 310 $((top - 1)) '[^0]')" -gt 50 ] || fail "$adapter $k: first caption"
    [ "$(count "$pix" 4 $((bottom + 4)) 635 $((rows - 1)) '[^0]')" -gt 50 ] || fail "$adapter $k: measurement line"
  done
done
expect_eq "no beeps" 0 "$(count_in_log beep)"

finish
