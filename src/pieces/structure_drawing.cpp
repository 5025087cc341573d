// Structures: a hatched rectangle off the track with its letter in a
// cleared box at the middle.
#include <algorithm>

#include "pieces/piece_drawing.h"
#include "pieces/piece_drawing_internal.h"
#include "state/rounding.h"
#include "state/view.h"

namespace g = pc::bgi;

namespace {

// The box cleared round the letter: 4 pixels each side of the middle, 6
// above it and 8 world units below.
constexpr int LABEL_BOX_HALF_WIDTH = 4;
constexpr int LABEL_BOX_ABOVE = 6;
constexpr double LABEL_BOX_BELOW = 8.0;

}  // namespace

void DrawStructure(DrawingContext& c) {
    const TrackPiece* p = c.piece;
    c.Colour(LABEL_COLOUR);
    ScreenPoint corner[4];
    for (int i = 0; i < 4; ++i) corner[i] = c.Screen(p->x[i], p->y[i]);
    {
        SavedFill keepFill(c.graphics);
        c.LineStyle(g::SOLID_LINE, c.lines.upattern, g::NORM_WIDTH);
        if (c.graphics)
            g::setfillstyle(c.singleLine && !View.structuresHatched ? g::SOLID_FILL : g::HATCH_FILL,
                            STRUCTURE_COLOUR);
        int points[8];
        for (int i = 0; i < 4; ++i) {
            points[2 * i] = corner[i].x;
            points[2 * i + 1] = corner[i].y;
        }
        g::fillpoly(4, points);
    }
    if (c.singleLine) return;

    int minX = corner[0].x, maxX = corner[0].x, minY = corner[0].y, maxY = corner[0].y;
    for (const ScreenPoint& k : corner) {
        minX = std::min(minX, k.x);
        maxX = std::max(maxX, k.x);
        minY = std::min(minY, k.y);
        maxY = std::max(maxY, k.y);
    }
    int cx = minX + (maxX - minX) / 2, cy = minY + (maxY - minY) / 2;
    int below = RoundToInt(LABEL_BOX_BELOW / View.aspect);
    int left = cx - LABEL_BOX_HALF_WIDTH, top = cy - LABEL_BOX_ABOVE;
    int right = cx + LABEL_BOX_HALF_WIDTH, bottom = cy + below;
    if (cx <= LABEL_BOX_HALF_WIDTH || cy <= LABEL_BOX_ABOVE || !c.InView(left, top, right, bottom)) return;
    const g::viewporttype& vp = c.viewport;
    g::setviewport(vp.left + left, vp.top + top, vp.left + right, vp.top + bottom, 1);
    g::clearviewport();
    g::setviewport(vp.left, vp.top, vp.right, vp.bottom, vp.clip);
    c.Colour(LABEL_COLOUR);
    const int hw = c.labelHalfWidth, hh = c.labelHalfHeight;
    if (c.InView(cx - hw, cy - hh, cx + hw, cy + hh)) c.Label(cx - hw, cy + hh);
}
