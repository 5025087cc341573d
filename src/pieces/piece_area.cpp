#include "pieces/piece_area.h"

#include "pieces/piece_ends.h"
#include "state/settings.h"
#include "state/view.h"

namespace {
constexpr int FAR_OFF_LIMIT = 65000;  // beyond this a position was negative
}

int PieceInWorkArea(const TrackPiece* p) {
    // The rail separation in world units at the design scale: a piece's
    // rails must stay inside the far edges too.
    int h = View.viewScale * Settings.railSeparation / 100;
    int maxX = WORLD_UNITS_PER_FOOT * Settings.workWidthFt - h;
    int maxY = WORLD_UNITS_PER_FOOT * Settings.workDepthFt - h;
    int viewWidth = ViewWidth();
    int flags = 0;
    int ends = PieceEndCount(p);
    for (int i = 0; i < ends; i++) {
        // Unsigned: a position left of or above the work area reads huge.
        int x = uint16_t(p->x[i]);
        int y = uint16_t(p->y[i]);
        if (x > FAR_OFF_LIMIT || x > maxX || y > FAR_OFF_LIMIT || y > maxY) return 0;
        if (x < View.scrollX) flags |= 2;
        if (x > View.scrollX + viewWidth) flags |= 8;
        if (y < View.scrollY) flags |= 1;
        if (y > View.scrollY + VIEW_DEPTH) flags |= 4;
    }
    return flags ? flags : -1;
}
