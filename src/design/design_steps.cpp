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

// With the VGA label font the width asked for may pass the screen's edge,
// where setviewport would refuse the box and leave the whole screen to clear.
void ClearHelpLine(int y, int chars) {
    pc::bgi::setviewport(0, y, std::min(chars * DesignLayout.charW, pc::bgi::getmaxx()), y + DesignLayout.textH, 1);
    pc::bgi::clearviewport();
    pc::bgi::setviewport(0, 0, pc::bgi::getmaxx(), pc::bgi::getmaxy(), 1);
}
