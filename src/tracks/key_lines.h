// The one-line summary of a key that the Track Definition Menu lists.
#pragma once

constexpr int KEY_LINE_WIDTH = 25;  // one column of the menu

// "A:Curve,18.00, 22.5°" (the degree sign as the PC's 0xF8), or
// "A: <not defined>"; cut to KEY_LINE_WIDTH characters.
void FormatKeyLine(int slot, char out[KEY_LINE_WIDTH + 1]);
