#include "pieces/piece_area.h"

#include <cstdint>

#include "pieces/piece_ends.h"
#include "state/settings.h"
#include "state/view.h"

namespace {

constexpr int INCHES_PER_FOOT = 12;
constexpr int UNITS_PER_INCH = WORLD_UNITS_PER_FOOT / INCHES_PER_FOOT;
constexpr int HUNDREDTHS_PER_INCH = 100;

// 0 when an end lies off the work area less the margin, else the ends
// outside the view as flags, or -1 when every end is in view.
int AreaAndViewFlags(const TrackPiece* p, int margin) {
    const int viewWidth = ViewWidth();
    int flags = 0;
    const int ends = PieceEndCount(p);
    for (int i = 0; i < ends; i++) {
        if (!OnWorkAreaSide(p->x[i], Settings.workWidthFt, margin)
            || !OnWorkAreaSide(p->y[i], Settings.workDepthFt, margin))
            return 0;
        const int x = uint16_t(p->x[i]);
        const int y = uint16_t(p->y[i]);
        if (x < View.scrollX) flags |= 2;
        if (x > View.scrollX + viewWidth) flags |= 8;
        if (y < View.scrollY) flags |= 1;
        if (y > View.scrollY + VIEW_DEPTH) flags |= 4;
    }
    return flags ? flags : -1;
}

}  // namespace

int RailMargin(int railSeparation) {
    if (railSeparation <= 0) return 0;
    // railSeparation x 7 / 100 world units, halved, rounded up.
    const int divisor = 2 * HUNDREDTHS_PER_INCH;
    return (railSeparation * UNITS_PER_INCH + divisor - 1) / divisor;
}

int WorkAreaMargin() { return RailMargin(Settings.railSeparation); }

bool OnWorkAreaSide(int coordinate, int sideFt, int margin) {
    const int c = uint16_t(coordinate);
    return margin <= c && c <= WORLD_UNITS_PER_FOOT * sideFt - margin;
}

int SideHolding(int coordinate, int margin) {
    const int far = uint16_t(coordinate) + margin;
    return (far + WORLD_UNITS_PER_FOOT - 1) / WORLD_UNITS_PER_FOOT;
}

int PieceInWorkArea(const TrackPiece* p) { return AreaAndViewFlags(p, WorkAreaMargin()); }

int PieceViewFlags(const TrackPiece* p) { return AreaAndViewFlags(p, 0); }
