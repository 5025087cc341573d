#include "pieces/piece_list.h"

#include "platform/heap.h"
#include "ui/boxes.h"

TrackPiece* CreatePiece() {
    // Value-initialised: the geometry fills in the points, but nothing may
    // ever read a field that was never written.
    TrackPiece* p = pc::heap::New<TrackPiece>();
    if (!p) {
        ShowError("Not enough memory to create new track section.");
        return nullptr;
    }
    PushPiece(p);
    return p;
}

PieceBlock* CreatePieceBlock(std::size_t count) {
    PieceBlock* block = AllocatePieceBlock(count);
    if (!block) ShowError("Not enough memory to create new track section.");
    return block;
}
