// The whole layout on the screen, and one piece taken off it.
#pragma once
#include <array>

#include "state/piece.h"

// Draws every piece of the list: the group joined to the current piece in
// solid lines, everything else dotted. 1 when any track piece was drawn.
int DrawAllPieces();

// The pieces joined at each end of a piece (null where it is open).
using JoinedPieces = std::array<TrackPiece*, 4>;

// Takes p off the screen without a full redraw: the pixels round it are put
// back as they were less p's own, then the pieces that were joined to p
// (`joined`, its links as they stood before it was unlinked) are drawn
// again where they shared pixels with it. 0, or -1 (after the error box
// "Not enough memory to erase track section.: ...") with the screen as it
// was. Pixels p shared with a piece that merely crosses it stay dark until
// the next full redraw.
int ErasePiece(TrackPiece* p, const JoinedPieces& joined);
