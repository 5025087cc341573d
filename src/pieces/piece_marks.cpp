#include "pieces/piece_marks.h"

#include <vector>

#include "pieces/piece_links.h"

void ClearMarks() {
    for (TrackPiece* p = FirstPiece; p; p = p->next) p->keyIndex &= PIECE_SLOT_MASK;
}

void MarkConnected(TrackPiece* p) {
    // Depth first with a stack of our own: a long chain of pieces must not
    // run the call stack out. Pushing end 0 first visits the last end first.
    std::vector<TrackPiece*> pending;
    if (p) pending.push_back(p);
    while (!pending.empty()) {
        TrackPiece* q = pending.back();
        pending.pop_back();
        if (q->keyIndex & PIECE_MARK) continue;
        q->keyIndex |= PIECE_MARK;
        // A structure stands alone, even when a damaged file joined it.
        for (int i = 0; i < 4; ++i)
            if (TrackPiece* n = JoinedTrack(q, i); n && !(n->keyIndex & PIECE_MARK)) pending.push_back(n);
    }
}
