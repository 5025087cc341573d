// Moving the design cursor off the track, centring it, and leaving the track.
#include "design/cursors.h"
#include "design/design_commands.h"
#include "design/design_layout.h"
#include "design/message_line.h"
#include "state/layout_edits.h"
#include "state/piece.h"
#include "state/rounding.h"
#include "state/view.h"
#include "ui/keyboard.h"

namespace {

// How far Alt-O steps the cursor off the end, toward the middle.
constexpr int LEAVE_STEP_X = 5;
constexpr int LEAVE_STEP_Y = 10;  // world units, in rows through the aspect

// A step of an arrow key: false (with its beep or message) when refused.
bool Step(DesignLoop& loop, int key, int* x, int* y) {
    int step = CursorStep();
    int nx = *x, ny = *y;
    bool past = false;
    switch (key) {
    case KEY_LEFT:
        nx -= step;
        past = nx < 0;
        break;
    case KEY_RIGHT:
        nx += step;
        past = nx > CursorMaxX();
        break;
    case KEY_UP:
        ny -= step;
        past = ny < 0;
        break;
    case KEY_DOWN:
        ny += step;
        past = ny > CursorMaxY();
        break;
    }
    if (past) {
        Beep();
        return false;
    }
    if (loop.moveMode) {
        int wx = 0, wy = 0;
        ViewToWorld(nx, ny, &wx, &wy);
        bool outside = (key == KEY_LEFT && wx < loop.moveMinX) || (key == KEY_RIGHT && wx > loop.moveMaxX)
                       || (key == KEY_UP && wy < loop.moveMinY) || (key == KEY_DOWN && wy > loop.moveMaxY);
        if (outside) {
            RefuseWithMessage(loop, MOVE_LIMIT_MESSAGE);
            return false;
        }
    }
    *x = nx;
    *y = ny;
    return true;
}

}  // namespace

void MoveCursorByKey(DesignLoop& loop, int key) {
    if (OnTrack) return;  // Up and Down on the track walk a switch's ends
    int x = View.cursorX, y = View.cursorY;
    // The edges of the visible work area, or of the move box within it.
    const CursorBounds b = CursorLimits(loop);
    switch (key) {
    case KEY_LEFT:
    case KEY_RIGHT:
    case KEY_UP:
    case KEY_DOWN:
        if (!Step(loop, key, &x, &y)) return;
        break;
    case KEY_HOME: x = b.left; break;
    case KEY_END: x = b.right; break;
    case KEY_PGUP: y = b.top; break;
    case KEY_PGDN: y = b.bottom; break;
    case KEY_CTRL_HOME:
        x = b.left;
        y = b.top;
        break;
    case KEY_CTRL_END:
        x = b.right;
        y = b.bottom;
        break;
    default: return;
    }
    MoveCursor(x, y);
}

// The middle of the visible work area; during a move, of the part of it
// that the move box holds, so that the move cannot end off the work area.
void CentreCursor(DesignLoop& loop, int) {
    if (OnTrack && !loop.moveMode) return;
    const CursorBounds b = CursorLimits(loop);
    MoveCursor((b.left + b.right) / 2, (b.top + b.bottom) / 2);
}

void LeaveTrack(DesignLoop& loop, int) {
    if (!OnTrack) {
        Beep();
        return;
    }
    int dy = RoundToInt(LEAVE_STEP_Y / View.aspect);
    int x = View.cursorX < (DesignAreaWidth() - 1) / 2 ? View.cursorX + LEAVE_STEP_X
                                                       : View.cursorX - LEAVE_STEP_X;
    int y = View.cursorY < (DesignLayout.viewRows - 1) / 2 ? View.cursorY + dy : View.cursorY - dy;
    SetOnTrack(false);
    if (!loop.moveMode) {
        // No piece is current off the track, so none keeps the F6 shadow;
        // F6 stays on for the next piece the cursor comes to.
        HideShadowCursor();
        SetCursorPlace(nullptr, 0);
        SetPreviousPiece(nullptr);
    } else {
        // The step off the end may pass any side of the move box.
        HoldInBounds(CursorLimits(loop), &x, &y);
    }
    MoveCursor(x, y);
    Beep();
    Beep();
}
