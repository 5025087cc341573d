#include "ui/boxes.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/conio.h"
#include "platform/graphics.h"
#include "state/program_state.h"
#include "state/rounding.h"
#include "ui/error_box.h"
#include "ui/graphics_scope.h"

namespace {

// Code page 437 line characters of the eight frame styles.
struct FrameChars {
    uint8_t topLeft, topRight, bottomLeft, bottomRight, top, bottom, side;
};
const FrameChars FRAME_STYLES[8] = {
    {0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xCD, 0xBA}, {0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xC4, 0xB3},
    {0xD5, 0xB8, 0xD4, 0xBE, 0xCD, 0xCD, 0xB3}, {0xD6, 0xB7, 0xD3, 0xBD, 0xC4, 0xC4, 0xBA},
    {0xD6, 0xB7, 0xC8, 0xBC, 0xC4, 0xCD, 0xBA}, {0xC9, 0xBB, 0xD3, 0xBD, 0xCD, 0xC4, 0xBA},
    {0xD5, 0xB8, 0xC0, 0xD9, 0xCD, 0xC4, 0xB3}, {0xDA, 0xBF, 0xD4, 0xBE, 0xC4, 0xCD, 0xB3},
};

struct Window {
    int left, top, right, bottom;
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
};

Window CurrentWindow() {
    pc::conio::text_info ti;
    pc::conio::gettextinfo(&ti);
    return {ti.winleft, ti.wintop, ti.winright, ti.winbottom};
}

// Draws the frame into the window's cells, keeping their attributes. The
// title (already cut to fit) starts at cell titleStart of its line and
// never reaches a corner.
void FrameWindow(const Window& w, const FrameChars& f, const char* title, int len, int titleStart,
                 bool titleOnTop) {
    int W = w.width(), H = w.height();
    uint8_t* cells = static_cast<uint8_t*>(std::malloc(size_t(W) * H * 2));
    if (!cells) {
        ShowError("Not enough memory to process menu");
        return;
    }
    pc::conio::gettext(w.left, w.top, w.right, w.bottom, cells);
    auto at = [&](int x, int y) -> uint8_t& { return cells[2 * (y * W + x)]; };
    for (int y = 0; y < H; ++y) {
        bool topRow = y == 0, bottomRow = y == H - 1;
        if (!topRow && !bottomRow) {
            at(0, y) = f.side;
            at(W - 1, y) = f.side;
            continue;
        }
        at(0, y) = topRow ? f.topLeft : f.bottomLeft;
        at(W - 1, y) = topRow ? f.topRight : f.bottomRight;
        uint8_t line = topRow ? f.top : f.bottom;
        for (int x = 1; x < W - 1; ++x) at(x, y) = line;
        if (topRow == titleOnTop)
            for (int i = 0; i < len && titleStart + i < W - 1; ++i) at(titleStart + i, y) = uint8_t(title[i]);
    }
    pc::conio::puttext(w.left, w.top, w.right, w.bottom, cells);
    std::free(cells);
}

}  // namespace

void DrawFrame(int style, const char* title) {
    if (!title) title = "";
    bool clear = true;
    if (std::strcmp(title, "<noclear>") == 0) {
        clear = false;
        title = "";
    }
    bool titleOnTop = true;
    if (style > 99) {
        titleOnTop = false;
        style -= 100;
    }
    if (style < 1 || style > 8) return;
    Window w = CurrentWindow();
    int W = w.width(), H = w.height();
    if (W <= 1 || H <= 1) return;
    // A long title is cut so that it ends before the right corner. The
    // caller's string is left alone: titles are often literals.
    int len = int(std::strlen(title));
    if (len > W - 2) len = W - 2;
    if (clear) pc::conio::clrscr();
    FrameWindow(w, FRAME_STYLES[style - 1], title, len, W / 2 - len / 2, titleOnTop);
}

void DrawTitledBox(const char* title) {
    if (!title) title = "";
    Window w = CurrentWindow();
    int W = w.width(), H = w.height();
    if (W <= 1 || H <= 1) return;
    int n = int(std::strlen(title));
    int len = n > W - 2 ? W - 2 : n;
    // Placed by its uncut length; kept off the left corner.
    int start = W / 2 - (n / 2 - 1);
    if (start < 1) start = 1;
    pc::conio::clrscr();
    FrameWindow(w, FRAME_STYLES[0], title, len, start, true);
}

void DrawShadow(const char* caption) {
    Window w = CurrentWindow();
    if (w.bottom > 23 || w.right >= 80) return;
    pc::conio::text_info ti;
    pc::conio::gettextinfo(&ti);
    if (caption) {
        // " caption " from column 2 of the last row, kept inside the frame so
        // that writing never wraps or scrolls the window.
        std::string text = std::string(" ") + caption + " ";
        int room = w.width() - 2;
        if (room > 0) {
            if (int(text.size()) > room) text.resize(size_t(room));
            uint8_t cells[2 * 80];
            for (size_t i = 0; i < text.size(); ++i) {
                cells[2 * i] = uint8_t(text[i]);
                cells[2 * i + 1] = ti.attribute;
            }
            int x = w.left + 1;
            pc::conio::puttext(x, w.bottom, x + int(text.size()) - 1, w.bottom, cells);
        }
    }
    // The row under the window and the column right of it turn light grey
    // on black; their characters stay.
    uint8_t cells[2 * 81];
    int rowLeft = w.left + 1, rowRight = w.right + 1, row = w.bottom + 1;
    pc::conio::gettext(rowLeft, row, rowRight, row, cells);
    for (int i = 0; i <= rowRight - rowLeft; ++i) cells[2 * i + 1] = 0x07;
    pc::conio::puttext(rowLeft, row, rowRight, row, cells);
    int col = w.right + 1, colTop = w.top + 1, colBottom = w.bottom + 1;
    pc::conio::gettext(col, colTop, col, colBottom, cells);
    for (int i = 0; i <= colBottom - colTop; ++i) cells[2 * i + 1] = 0x07;
    pc::conio::puttext(col, colTop, col, colBottom, cells);
    pc::conio::textattr(ti.attribute);
    pc::conio::gotoxy(ti.curx, ti.cury);
}

uint8_t* SaveTextBox(int left, int top, int right, int bottom) {
    Window w = CurrentWindow();
    if (left < w.left || top < w.top || right > w.right || bottom > w.bottom || right < left
        || bottom < top) {
        ShowError("Internal error: SaveTextBox(invalid box)");
        return nullptr;
    }
    size_t size = size_t(right - left + 1) * size_t(bottom - top + 1) * 2;
    uint8_t* cells = static_cast<uint8_t*>(std::malloc(size));
    if (!cells) return nullptr;
    if (!pc::conio::gettext(left, top, right, bottom, cells)) {
        std::string message = std::string("SaveTextBox: gettext failed: ") + std::strerror(errno) + "\n";
        ShowError(message.c_str());
        std::free(cells);
        return nullptr;
    }
    return cells;
}

void DrawGraphicsFrame() {
    namespace g = pc::bgi;
    SavedGraphicsState keep;
    const g::viewporttype& vp = keep.viewport;
    int xasp = 0, yasp = 0;
    g::getaspectratio(&xasp, &yasp);
    // The inner rectangle is 4 pixels in across and as far down as 4 pixels
    // look on this screen.
    int inY = yasp ? RoundToInt(4.0 * xasp / yasp) : 4;
    int right = vp.right - vp.left, bottom = vp.bottom - vp.top;

    g::setcolor(MaxColour);
    g::setlinestyle(g::SOLID_LINE, 0, g::NORM_WIDTH);
    g::rectangle(0, 0, right, bottom);
    g::rectangle(4, inY, right - 4, bottom - inY);
}
