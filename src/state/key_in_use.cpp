#include "state/key_in_use.h"

#include "state/piece.h"

bool IsKeyInUse(int slot) {
    for (const TrackPiece* p = FirstPiece; p; p = p->next)
        if ((p->keyIndex & PIECE_SLOT_MASK) == slot) return true;
    return false;
}
