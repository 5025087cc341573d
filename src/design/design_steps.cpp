// Steps that many design-screen commands share.
#include <algorithm>

#include "design/cursors.h"
#include "design/design_layout.h"
#include "design/design_loop.h"
#include "design/message_line.h"
#include "platform/bios.h"
#include "platform/graphics.h"
#include "state/piece.h"
#include "state/rounding.h"
#include "state/view.h"
#include "ui/keyboard.h"

void CursorToCurrentEnd() {
    int x = 0, y = 0;
    WorldToView(CurrentPiece->x[CurrentEnd], CurrentPiece->y[CurrentEnd], &x, &y);
    MoveCursor(x, y);
}

void RefuseWithMessage(DesignLoop& loop, const char* text) {
    Beep();
    ClearMessageLine();
    ShowMessage(text, pc::bgi::LIGHTRED);
    loop.messageShown = true;
}

int CursorStep() {
    using namespace pc::bios;
    return (KeyboardFlags & (KF_RSHIFT | KF_LSHIFT | KF_CAPS)) ? 10 : 1;
}

int DesignAreaWidth() { return DesignLayout.viewRight - DesignLayout.viewLeft + 1; }

int VisibleMaxX() { return std::min(CursorMaxX(), DesignAreaWidth() - 1); }
int VisibleMaxY() { return std::min(CursorMaxY(), DesignLayout.viewRows - 1); }

int ViewX(int worldX) { return worldX - View.scrollX; }
int ViewRow(int worldY) { return RoundToInt((worldY - View.scrollY) / View.aspect); }

namespace {

int WorldYOfRow(int row) {
    int x = 0, y = 0;
    ViewToWorld(0, row, &x, &y);
    return y;
}
// The first row whose world y is worldY or below it, and the last row
// whose world y is worldY or above it.
int FirstRowFrom(int worldY) {
    int row = ViewRow(worldY);
    while (WorldYOfRow(row) < worldY) ++row;
    while (WorldYOfRow(row - 1) >= worldY) --row;
    return row;
}
int LastRowTo(int worldY) {
    int row = ViewRow(worldY);
    while (WorldYOfRow(row) > worldY) --row;
    while (WorldYOfRow(row + 1) <= worldY) ++row;
    return row;
}

}  // namespace

CursorBounds CursorLimits(const DesignLoop& loop) {
    CursorBounds b{0, 0, VisibleMaxX(), VisibleMaxY()};
    if (loop.moveMode) {
        b.left = std::max(b.left, ViewX(loop.moveMinX));
        b.right = std::min(b.right, ViewX(loop.moveMaxX));
        b.top = std::max(b.top, FirstRowFrom(loop.moveMinY));
        b.bottom = std::min(b.bottom, LastRowTo(loop.moveMaxY));
    }
    return b;
}

bool IsEmpty(const CursorBounds& b) { return b.left > b.right || b.top > b.bottom; }

void HoldInBounds(const CursorBounds& b, int* x, int* y) {
    *x = std::max(std::min(*x, b.right), b.left);
    *y = std::max(std::min(*y, b.bottom), b.top);
}

bool CursorInMoveBox(const DesignLoop& loop) {
    int x = 0, y = 0;
    ViewToWorld(View.cursorX, View.cursorY, &x, &y);
    return loop.moveMinX <= x && x <= loop.moveMaxX && loop.moveMinY <= y && y <= loop.moveMaxY;
}

// With the VGA label font the width asked for may pass the screen's edge,
// where setviewport would refuse the box and leave the whole screen to clear.
void ClearHelpLine(int y, int chars) {
    pc::bgi::setviewport(0, y, std::min(chars * DesignLayout.charW, pc::bgi::getmaxx()),
                         y + DesignLayout.textH, 1);
    pc::bgi::clearviewport();
    pc::bgi::setviewport(0, 0, pc::bgi::getmaxx(), pc::bgi::getmaxy(), 1);
}
