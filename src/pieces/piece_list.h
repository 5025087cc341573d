// Making pieces: the routine that can run out of memory and says so.
#pragma once
#include "state/piece.h"

// A new piece at the head of the list with slot 0, no links and all
// directions 0; null (after the error box) when memory is exhausted or
// the list holds MAX_LAYOUT_PIECES already, the most a save can write.
// Release a piece with UnlinkPiece and then delete (DiscardPiece).
TrackPiece* CreatePiece();

// Takes a piece that is being made (or that could not be joined) out of
// the list again and frees it.
void DiscardPiece(TrackPiece* p);

// Room for count pieces (above 0) in one block, as AllocatePieceBlock;
// null (after the error box of CreatePiece) when memory is exhausted.
PieceBlock* CreatePieceBlock(std::size_t count);
