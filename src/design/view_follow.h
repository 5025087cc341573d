// Keeping pieces in the visible view.
#pragma once
#include "state/piece.h"

// 1 when end `end` of p lies in the view, its boundaries included.
int IsEndInView(const TrackPiece* p, int end);
// Scrolls (grid only) until every end of p is in view; the upper and the
// left sides win when p is larger than the view. Callers redraw.
void BringPieceIntoView(const TrackPiece* p);
// Before the screen is drawn: scrolls down and right in the steps of F8
// and F10, as far as they reach, until the whole cursor on end `end` of p
// lies in the design area. An end on the view's lower or right boundary
// (where a load may leave it), or below PC 3270's rows, would leave the
// cursor clipped away.
void ScrollToShowCursorOn(const TrackPiece* p, int end);
