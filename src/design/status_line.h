// The status line: the cursor's world position and the free-memory figure.
#pragma once
#include <cstdint>

// The cursor's x and y in feet, inches and tenths.
void ShowCursorPosition();
// "%7lu" in its box on the status line.
void ShowFreeMemory(uint32_t bytes);
// The room left for pieces, counted at the layout file's 45 bytes a piece:
// zero exactly when the layout holds the most pieces its file can number.
uint32_t FreeMemoryFigure();
// One readout as the status line writes it (" 1' 2.3''" on VGA), from
// tenths of an inch.
void FormatFeetInches(unsigned tenths, char* out, int size);
