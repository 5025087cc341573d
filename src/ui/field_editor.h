// The field editor: edits the characters of the current text window (the
// field) in place on the screen, in its text attribute.
#pragma once
#include <cstdint>

// Returns the key that ended the editing: 0 Enter, 0x011B Esc, 0x0F09 Tab,
// 0x0F00 Shift-Tab, 0x4800 Up, 0x5000 Down, 1 to 10 for F1 to F10, 208 to
// 255 for a character of that code, -1 when out of memory. In a field of
// several rows Enter, Tab, Shift-Tab, Up and Down move between its rows.
// The first row is highlighted until the first key; a character typed
// first replaces the whole row. With the BIOS Insert flag on, typing
// pushes the rest of the row right (its last character is lost).
//
// Options of one field (MenuField::options), for a field that must not
// lose what is typed, such as a file name:
// - FIELD_STOPS_AT_END: typing in the field's last cell writes it and the
//   cursor stays; the next character typed there beeps, as does one that
//   insert mode would push a character out of the row for.
// - FIELD_PC_LETTERS: the letters of the PC's character set from 128 up
//   (Ä, é, ß, ...) are typed like any printable character; one of 208 or
//   more does not end the editing.
enum FieldOption : uint8_t { FIELD_STOPS_AT_END = 1, FIELD_PC_LETTERS = 2 };
int EditField(uint8_t options = 0);

// The attribute that marks a field not yet touched: background and
// foreground exchanged in the colour schemes; 0x70 or 0xF0 in MONO.
uint8_t FieldHighlight(uint8_t normal);
