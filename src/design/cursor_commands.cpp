// Moving the design cursor off the track, centring it, and leaving the track.
#include <algorithm>

#include "design/cursors.h"
#include "design/design_commands.h"
#include "design/design_layout.h"
#include "state/piece.h"
#include "state/rounding.h"
#include "state/view.h"
#include "ui/keyboard.h"

namespace {

constexpr const char MOVE_LIMIT_MESSAGE[] = "The track cannot be moved further in this direction.";
// How far Alt-O steps the cursor off the end, toward the middle.
constexpr int LEAVE_STEP_X = 5;
constexpr int LEAVE_STEP_Y = 10;   // world units, in rows through the aspect


// A step of an arrow key: false (with its beep or message) when refused.
bool Step(DesignLoop& loop, int key, int* x, int* y) {
    int step = CursorStep();
    int nx = *x, ny = *y;
    bool past = false;
    switch (key) {
    case KEY_LEFT: nx -= step; past = nx < 0; break;
    case KEY_RIGHT: nx += step; past = nx > CursorMaxX(); break;
    case KEY_UP: ny -= step; past = ny < 0; break;
    case KEY_DOWN: ny += step; past = ny > CursorMaxY(); break;
    }
    if (past) {
        Beep();
        return false;
    }
    if (loop.moveMode) {
        int wx = 0, wy = 0;
        ViewToWorld(nx, ny, &wx, &wy);
        bool outside = (key == KEY_LEFT && wx < loop.moveMinX) || (key == KEY_RIGHT && wx > loop.moveMaxX) ||
                       (key == KEY_UP && wy < loop.moveMinY) || (key == KEY_DOWN && wy > loop.moveMaxY);
        if (outside) {
            RefuseWithMessage(loop, MOVE_LIMIT_MESSAGE);
            return false;
        }
    }
    *x = nx;
    *y = ny;
    return true;
}

int LeftEdge(const DesignLoop& loop) {
    return loop.moveMode && loop.moveMinX > View.scrollX ? ViewX(loop.moveMinX) : 0;
}
int TopEdge(const DesignLoop& loop) {
    return loop.moveMode && loop.moveMinY > View.scrollY ? ViewRow(loop.moveMinY) : 0;
}
int RightEdge(const DesignLoop& loop) {
    int x = VisibleMaxX();
    return loop.moveMode ? std::min(x, ViewX(loop.moveMaxX)) : x;
}
int BottomEdge(const DesignLoop& loop) {
    int y = VisibleMaxY();
    return loop.moveMode ? std::min(y, ViewRow(loop.moveMaxY)) : y;
}

}  // namespace

void MoveCursorByKey(DesignLoop& loop, int key) {
    if (OnTrack) return;   // Up and Down on the track walk a switch's ends
    int x = View.cursorX, y = View.cursorY;
    switch (key) {
    case KEY_LEFT: case KEY_RIGHT: case KEY_UP: case KEY_DOWN:
        if (!Step(loop, key, &x, &y)) return;
        break;
    case KEY_HOME: x = LeftEdge(loop); break;
    case KEY_END: x = RightEdge(loop); break;
    case KEY_PGUP: y = TopEdge(loop); break;
    case KEY_PGDN: y = BottomEdge(loop); break;
    case KEY_CTRL_HOME: x = LeftEdge(loop); y = TopEdge(loop); break;
    case KEY_CTRL_END: x = RightEdge(loop); y = BottomEdge(loop); break;
    default: return;
    }
    MoveCursor(x, y);
}

void CentreCursor(DesignLoop& loop, int) {
    if (OnTrack && !loop.moveMode) return;
    MoveCursor(VisibleMaxX() / 2, VisibleMaxY() / 2);
}

void LeaveTrack(DesignLoop& loop, int) {
    if (!OnTrack) {
        Beep();
        return;
    }
    int dy = RoundToInt(LEAVE_STEP_Y / View.aspect);
    int x = View.cursorX < (DesignAreaWidth() - 1) / 2 ? View.cursorX + LEAVE_STEP_X : View.cursorX - LEAVE_STEP_X;
    int y = View.cursorY < (DesignLayout.viewRows - 1) / 2 ? View.cursorY + dy : View.cursorY - dy;
    OnTrack = 0;
    if (!loop.moveMode) {
        CurrentPiece = nullptr;
        PreviousPiece = nullptr;
        CurrentEnd = 0;
    } else {
        // Inside the move box on every side: the step goes toward the middle
        // of the area, which may lie beyond a side of the box that the
        // group already touches.
        x = std::max(std::min(x, ViewX(loop.moveMaxX)), LeftEdge(loop));
        y = std::max(std::min(y, ViewRow(loop.moveMaxY)), TopEdge(loop));
    }
    MoveCursor(x, y);
    Beep();
    Beep();
}
