// Keeping pieces in the visible view.
#pragma once
#include "state/piece.h"

// 1 when end `end` of p lies in the view, its boundaries included.
int IsEndInView(const TrackPiece* p, int end);
// Scrolls (grid only) until every end of p is in view; the upper and the
// left sides win when p is larger than the view. Callers redraw.
void BringPieceIntoView(const TrackPiece* p);
