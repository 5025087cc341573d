// Where a piece lies against the work area and the view.
#pragma once
#include "state/piece.h"

// 0 when an end of p lies off the work area (less the rail separation at the
// far edges); otherwise the ends outside the visible view as flags
// (1 above, 2 left, 4 below, 8 right), or -1 when every end is in view.
int PieceInWorkArea(const TrackPiece* p);
