#include "design/status_line.h"

#include <algorithm>

#include <cstdio>

#include "design/design_layout.h"
#include "platform/graphics.h"
#include "state/piece.h"
#include "state/piece_record.h"
#include "state/rounding.h"
#include "state/settings.h"
#include "state/view.h"

namespace g = pc::bgi;

namespace {

constexpr int TENTHS_PER_FOOT = 120;
constexpr int TENTHS_PER_INCH = 10;
constexpr double TENTHS_PER_UNIT = 10.0 / 7.0;  // a world unit is 1/7 inch

constexpr int READOUT_DIGITS = 8;      // the box of one position readout
constexpr int FREE_MEMORY_DIGITS = 7;  // an empty layout's figure has seven

// One readout box at (x, statusY) on the status line, cleared and written.
void WriteReadout(int x, int width, int height, int clip, int16_t tenths) {
    char text[24];
    // The readout divides as the 16-bit machine did: unsigned.
    FormatFeetInches(uint16_t(tenths), text, sizeof text);
    g::setviewport(x, DesignLayout.statusY, x + width, DesignLayout.statusY + height, clip);
    g::clearviewport();
    g::outtextxy(0, 0, text);
}

}  // namespace

void FormatFeetInches(unsigned tenths, char* out, int size) {
    const char* format = Settings.graphDriver == g::VGA ? "%2u'%2u.%u''" : "%2u'%2u.%u\"";
    unsigned rest = tenths % TENTHS_PER_FOOT;
    std::snprintf(out, size_t(size), format, tenths / TENTHS_PER_FOOT, rest / TENTHS_PER_INCH,
                  rest % TENTHS_PER_INCH);
}

void ShowCursorPosition() {
    g::textsettingstype text;
    g::gettextsettings(&text);
    g::viewporttype vp;
    g::getviewsettings(&vp);
    SetDesignTextStyle();

    const bool vga = Settings.graphDriver == g::VGA;
    const int height = g::textheight("H") - (vga ? 0 : 1);
    const int width = READOUT_DIGITS * g::textwidth("7") + 1;

    int16_t worldX = int16_t(View.cursorX + View.scrollX);
    WriteReadout(DesignLayout.xValueX, width, height, vp.clip, RoundToInt(worldX * TENTHS_PER_UNIT));
    WriteReadout(DesignLayout.yValueX, width, height, vp.clip,
                 RoundToInt(View.aspect * (View.cursorY + View.scrollY / View.aspect) * TENTHS_PER_UNIT));

    g::settextstyle(text.font, text.direction, text.charsize);
    g::settextjustify(text.horiz, text.vert);
    g::setviewport(vp.left, vp.top, vp.right, vp.bottom, vp.clip);
}

void ShowFreeMemory(uint32_t bytes) {
    const DesignScreenLayout& d = DesignLayout;
    SetDesignTextStyle();
    const int cgaLess = Settings.graphDriver == g::CGA ? 1 : 0;
    g::setviewport(d.freeMemoryX, d.statusY, d.freeMemoryX + FREE_MEMORY_DIGITS * g::textwidth("3") + 1,
                   d.statusY + d.linePitch - cgaLess, 1);
    g::clearviewport();
    char text[16];
    std::snprintf(text, sizeof text, "%7lu", static_cast<unsigned long>(bytes));
    g::outtextxy(0, 0, text);
    SetDesignAreaViewport();
}

uint32_t FreeMemoryFigure() {
    const uint32_t pieces = uint32_t(std::clamp(PieceCount, 0, MAX_LAYOUT_PIECES));
    return (uint32_t(MAX_LAYOUT_PIECES) - pieces) * uint32_t(PIECE_RECORD_SIZE);
}
