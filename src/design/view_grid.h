// The section grid and the rulers of the design area, and scrolling.
#pragma once

#include "state/view.h"  // the scroll steps

constexpr int GRID_FIRST_DRAWING = 0;  // both rulers drawn
constexpr int GRID_REDRAW = 0x7FFF;    // no ruler redrawn, no scroll
constexpr int RULER_CLEAR = -1;        // section argument: clear the stretch
constexpr int RULER_NO_SECTION = -2;   // section argument: no number

// key is GRID_FIRST_DRAWING, GRID_REDRAW or KEY_F7..KEY_F10 (one scroll
// step, or a beep and nothing else at the limit); any other key: nothing.
void DrawViewGrid(int key);
void DrawTopRuler(int from, int to, int leftFt, int rightFt, int section);
void DrawSideRuler(int from, int to, int topFt, int bottomFt, int section);
