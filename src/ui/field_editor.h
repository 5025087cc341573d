// The field editor: edits the characters of the current text window.
#pragma once

// Returns the key that ended the editing: 0 Enter, 0x011B Esc, 0x0F09 Tab,
// 0x0F00 Shift-Tab, 0x4800 Up, 0x5000 Down, 1 to 10 for F1 to F10, 208 to
// 255 for a character of that code, -1 when out of memory.
int EditField();
