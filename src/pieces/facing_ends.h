// Finding the open ends of the layout that face an open end of a piece:
// the one search that joins and snaps go through.
#pragma once
#include "state/piece.h"

// How a facing end is told: both coordinates within reach, and the
// directions opposed. Of the two directions one is reversed and compared
// with the other, in which 3600 counts as 0; which one is reversed matters
// only to a direction outside 0-3600 (a damaged file).
struct FacingRule {
    int reach;        // both coordinates differ by less than this
    bool reverseOwn;  // the piece's own end is reversed, else the other's
};

// An open end of another piece that faces an open end of the piece.
struct FacingEnd {
    TrackPiece* piece = nullptr;  // the other piece; null when none is left
    int end = 0;                  // its open end
    int ownEnd = 0;               // the piece's open end that faces it
};

// The first facing end after `after` (from `first`, the head of a piece
// list, when after.piece is null): the pieces in list order, the open ends of each in
// end order, and for each the open ends of p in end order. p itself and
// structures are passed by on both sides: no structure's corner is ever
// joined. Each call reads the ends as they stand, so a caller may join and
// snap what it found before asking for the next.
FacingEnd NextFacingEnd(TrackPiece* first, const TrackPiece* p, FacingRule rule, FacingEnd after = {});
