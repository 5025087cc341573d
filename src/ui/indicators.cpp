#include "ui/indicators.h"

#include <cstring>

#include "platform/bios.h"
#include "platform/conio.h"
#include "platform/graphics.h"
#include "state/rounding.h"
#include "ui/graphics_scope.h"
#include "ui/keyboard.h"
#include "ui/screen_mode.h"

void RefreshIndicators() {
    int flags = KeyboardFlags;
    ShowStatusText(74, 25, (flags & pc::bios::KF_INSERT) ? "INS" : "   ");
    ShowStatusText(70, 25, (flags & pc::bios::KF_CAPS) ? "CAP" : "   ");
    ShowStatusText(78, 25, (flags & pc::bios::KF_NUM) ? "NUM" : "   ");
    ShowStatusText(68, 25, (flags & (pc::bios::KF_LSHIFT | pc::bios::KF_RSHIFT)) ? "\x18" : " ");
}

static void ShowStatusTextOnText(int col, int row, const char* text) {
    if (row < 1 || row > 25 || col < 1 || col > 80) return;
    int len = int(std::strlen(text));
    if (len > 81 - col) len = 81 - col;
    if (len <= 0) return;
    uint8_t cells[2 * 80];
    for (int i = 0; i < len; ++i) {
        cells[2 * i] = uint8_t(text[i]);
        cells[2 * i + 1] = 0x0F;
    }
    pc::conio::puttext(col, row, col + len - 1, row, cells);
}

static void ShowStatusTextOnGraphics(int col, int row, const char* text) {
    namespace g = pc::bgi;
    if (!*text) return;
    SavedGraphicsState keep;
    g::setcolor(15 > g::getmaxcolor() ? g::getmaxcolor() : 15);
    g::settextjustify(g::LEFT_TEXT, g::TOP_TEXT);
    g::settextstyle(g::DEFAULT_FONT, g::HORIZ_DIR, 1);
    int h = RoundToInt((g::getmaxy() + 1) / 25.0);
    int left = (col - 1) * 8;
    int right = left + g::textwidth(text) - 1;
    int top = (row - 1) * h;
    int bottom = row * h - 1;
    if (row == 25) {  // the last text row sits one pixel higher
        --top;
        --bottom;
    }
    if (bottom > g::getmaxy()) bottom = g::getmaxy();
    if (right > g::getmaxx()) right = g::getmaxx();
    if (left <= right && top <= bottom && left >= 0 && top >= 0) {
        g::setviewport(left, top, right, bottom, 1);
        g::clearviewport();
        g::outtextxy(0, 0, text);
    }
}

void ShowStatusText(int col, int row, const char* text) {
    if (!text) return;
    if (IsTextMode()) ShowStatusTextOnText(col, row, text);
    else ShowStatusTextOnGraphics(col, row, text);
}
