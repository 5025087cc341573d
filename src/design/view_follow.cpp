#include "design/view_follow.h"

#include "design/cursors.h"
#include "design/design_layout.h"
#include "design/view_grid.h"
#include "pieces/piece_area.h"
#include "state/settings.h"
#include "state/view.h"
#include "ui/keys.h"

namespace {

constexpr int ENDS_IN_VIEW = -1;
enum : int { ABOVE = 1, LEFT = 2, BELOW = 4, RIGHT = 8 };

// Scrolls by `key` while p has an end on `side`; false when p is then wholly
// in view. Stops too when the view cannot move that way.
bool ScrollWhile(const TrackPiece* p, int* f, int side, int key) {
    while (*f & side) {
        int x = View.scrollX, y = View.scrollY;
        DrawViewGrid(key);
        *f = PieceViewFlags(p);
        if (*f == ENDS_IN_VIEW) return false;
        if (View.scrollX == x && View.scrollY == y) break;
    }
    return true;
}

}  // namespace

int IsEndInView(const TrackPiece* p, int end) {
    const int x = p->x[end], y = p->y[end];
    return View.scrollX <= x && x <= View.scrollX + ViewWidth() && View.scrollY <= y
                   && y <= View.scrollY + VIEW_DEPTH
               ? 1
               : 0;
}

void BringPieceIntoView(const TrackPiece* p) {
    int f = PieceViewFlags(p);
    if (f == ENDS_IN_VIEW) return;
    // Upward first and then never down again, so that the upper side wins
    // when p is taller than the view; likewise the left side across.
    if (f & ABOVE) {
        if (!ScrollWhile(p, &f, ABOVE, KEY_F7)) return;
        f &= ~BELOW;
    }
    if (!ScrollWhile(p, &f, BELOW, KEY_F8)) return;
    if (f & LEFT) {
        if (!ScrollWhile(p, &f, LEFT, KEY_F9)) return;
        f &= ~RIGHT;
    }
    ScrollWhile(p, &f, RIGHT, KEY_F10);
}

void ScrollToShowCursorOn(const TrackPiece* p, int end) {
    int w = 0, h = 0;
    CursorBoxSides(&w, &h);
    const DesignScreenLayout& d = DesignLayout;
    const int lastX = d.viewRight - d.viewLeft, lastRow = d.viewRows - 1;
    const int width = WORLD_UNITS_PER_FOOT * Settings.workWidthFt;
    const int depth = WORLD_UNITS_PER_FOOT * Settings.workDepthFt;
    for (;;) {
        int x = 0, y = 0;
        WorldToView(p->x[end], p->y[end], &x, &y);
        if (y + h > lastRow && View.scrollY + 2 * SCROLL_STEP_DOWN <= depth)
            View.scrollY = int16_t(View.scrollY + SCROLL_STEP_DOWN);
        else if (x + w > lastX && View.scrollX + 2 * SCROLL_STEP_ACROSS <= width)
            View.scrollX = int16_t(View.scrollX + SCROLL_STEP_ACROSS);
        else return;
    }
}
