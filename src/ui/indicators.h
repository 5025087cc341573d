// The status indicators on the bottom screen row: Shift arrow (column 68),
// "CAP" (70), "INS" (74), "NUM" (78).
#pragma once

// All four fields from KeyboardFlags.
void RefreshIndicators();

// A short text at a 1-based text cell, bright white on black, in text or
// graphics mode; moves no cursor and ignores the text window.
void ShowStatusText(int col, int row, const char* text);
