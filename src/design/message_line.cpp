#include "design/message_line.h"

#include "design/design_layout.h"
#include "pieces/layout_drawing.h"
#include "platform/graphics.h"
#include "state/settings.h"

namespace g = pc::bgi;

void ClearMessageLine() {
    const DesignScreenLayout& d = DesignLayout;
    // VGA lines lie two pixels further apart than their pitch, so there the
    // strip may take the pitch's last row too.
    const int less = Settings.graphDriver == g::VGA ? 0 : 1;
    g::setviewport(d.messageX, d.messageY, g::getmaxx(), d.messageY + d.linePitch - less, 1);
    g::clearviewport();
    SetDesignAreaViewport();
}

void ShowMessage(const char* text, int colour) {
    g::setviewport(0, 0, g::getmaxx(), g::getmaxy(), 1);
    SetDesignColour(colour);
    g::outtextxy(DesignLayout.messageX, DesignLayout.messageY, text);
    g::setcolor(g::WHITE);
    SetDesignAreaViewport();
}

int RedrawLayout() {
    ClearMessageLine();
    ShowMessage(REDRAWING_MESSAGE, g::LIGHTCYAN);
    return DrawAllPieces();
}
