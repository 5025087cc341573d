// The mark bit of the pieces: which pieces are joined to which.
#pragma once
#include "state/piece.h"

// Clears the mark of every piece.
void ClearMarks();

// Marks p and every piece joined to it, directly or through others; a
// structure is marked alone, and never through a link of a damaged file.
// Nothing for null or an already marked piece.
void MarkConnected(TrackPiece* p);
