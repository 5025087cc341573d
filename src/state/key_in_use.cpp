#include "state/key_in_use.h"

#include "state/piece.h"

bool IsKeyInUse(const LayoutDocument& doc, int slot) {
    for (const TrackPiece* p = doc.firstPiece; p; p = p->next)
        if ((p->keyIndex & PIECE_SLOT_MASK) == slot) return true;
    return false;
}

bool IsKeyInUse(int slot) { return IsKeyInUse(EditedLayout, slot); }
