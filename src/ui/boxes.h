// Frames, shadows and saved rectangles of the text screen, and the double
// rectangle of boxes on the graphics screen. Positions are 1-based cells.
#pragma once
#include <cstdint>

#include "ui/error_box.h"  // ShowError

// Frame round the current window in style 1-8 (title on top) or 101-108
// (title at the bottom); other styles draw nothing. Clears the window
// first, unless the title is "<noclear>" (then there is no title). A title
// longer than the frame is cut to fit between the corners.
void DrawFrame(int style, const char* title);

// Shadow right of and below the current window with an optional caption in
// its bottom line; nothing when the window reaches column 80 or row 24.
void DrawShadow(const char* caption);

// Clears the current window and draws a double frame with the title on top.
void DrawTitledBox(const char* title);

// The cells of an absolute rectangle inside the current window, as
// character/attribute pairs; null on failure. Put it back with puttext and
// release it with free().
uint8_t* SaveTextBox(int left, int top, int right, int bottom);

// Graphics screen: a double rectangle on the edges of the current viewport.
void DrawGraphicsFrame();
