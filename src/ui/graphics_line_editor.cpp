#include "ui/graphics_line_editor.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>

#include "platform/bios.h"
#include "platform/graphics.h"
#include "platform/heap.h"
#include "ui/error_box.h"
#include "ui/graphics_box.h"
#include "ui/graphics_scope.h"
#include "ui/keyboard.h"

namespace g = pc::bgi;

namespace {

// More cells than any screen is wide in characters (1024 pixels).
constexpr int MAX_CELLS = 128;
constexpr int CURSOR_COLOUR = g::WHITE;
constexpr int CURSOR_ROWS = 2;

bool EndsEditing(int key) {
    switch (key) {
    case KEY_ESC:
    case KEY_TAB:
    case KEY_SHIFT_TAB:
    case KEY_ENTER:
    case KEY_UP:
    case KEY_DOWN: return true;
    default: return key >= KEY_F1 && key <= KEY_F10 && (key & 0xFF) == 0;
    }
}

bool InsertMode() { return KeyboardFlags & pc::bios::KF_INSERT; }

// The field on the screen: its cells, the viewport and the cursor image.
struct Field {
    char cells[MAX_CELLS + 1];
    int count;  // cells in use
    g::viewporttype vp;
    int cw, ch;
    const uint8_t* cursor;

    // The cursor is drawn and erased alike, by exclusive-or, under a cell.
    void ToggleCursor(int p) const { g::putimage(p * cw, ch - 1, cursor, g::XOR_PUT); }

    // The text from cell p onward, on a cleared background.
    void RedrawFrom(int p) const {
        g::setviewport(vp.left + p * cw, vp.top, vp.right, vp.bottom, vp.clip);
        g::clearviewport();
        g::setviewport(vp.left, vp.top, vp.right, vp.bottom, vp.clip);
        g::outtextxy(p * cw, ch, cells + p);
    }

    // Cell p goes; the cells after it move left and a blank enters last.
    void DeleteAt(int p) {
        std::memmove(cells + p, cells + p + 1, size_t(count - 1 - p));
        cells[count - 1] = ' ';
    }
};

// Draws the two rows of the cursor at the bottom of the cleared viewport and
// takes their image; the viewport is cleared again.
void BuildCursor(const Field& f, uint8_t* image, int height) {
    const int bottom = height - 1;
    g::clearviewport();
    g::setcolor(CURSOR_COLOUR);
    g::setlinestyle(g::SOLID_LINE, 0, g::NORM_WIDTH);
    for (int row = bottom - CURSOR_ROWS + 1; row <= bottom; ++row) g::line(0, row, f.cw - 1, row);
    g::getimage(0, bottom - CURSOR_ROWS + 1, f.cw - 1, bottom, image);
    g::clearviewport();
}

}  // namespace

int EditGraphicsLine(char* buffer, std::size_t size) {
    SavedGraphicsState keep;
    UseBoxFont(g::LEFT_TEXT, g::BOTTOM_TEXT);
    Field f;
    f.vp = keep.viewport;
    f.cw = CharWidth();
    f.ch = CharHeight();
    const int width = f.vp.right - f.vp.left + 1, height = f.vp.bottom - f.vp.top + 1;
    if (height < f.ch) return -1;
    if (!buffer || size == 0) return -2;
    f.count = int(std::min({std::size_t(width / f.cw), size - 1, std::size_t(MAX_CELLS)}));
    const std::size_t length = strnlen(buffer, size);
    if (f.count < 1 || length > std::size_t(f.count)) return -1;

    uint8_t* cursor =
        static_cast<uint8_t*>(pc::heap::Allocate(g::imagesize(0, 0, f.cw - 1, CURSOR_ROWS - 1)));
    if (!cursor) {
        ShowError(NO_MENU_MEMORY);
        return -1;
    }
    f.cursor = cursor;
    BuildCursor(f, cursor, height);
    g::setcolor(keep.colour);
    std::memset(f.cells, ' ', size_t(f.count));
    std::memcpy(f.cells, buffer, length);
    f.cells[f.count] = '\0';
    g::outtextxy(0, f.ch, f.cells);

    const int last = f.count - 1;
    int p = 0, key;
    f.ToggleCursor(p);
    while (!EndsEditing(key = WaitKey())) {
        int to = p, changedFrom = -1;
        const unsigned char c = key & 0xFF;
        if (key == KEY_BACKSPACE) {
            if (p == 0) {
                Beep();
            } else {
                to = changedFrom = p - 1;
                f.DeleteAt(to);
            }
        } else if (key == KEY_DELETE) {
            changedFrom = p;
            f.DeleteAt(p);
        } else if (key == KEY_LEFT) {
            if (p == 0) Beep();
            else to = p - 1;
        } else if (key == KEY_RIGHT) {
            if (p == last) Beep();
            else to = p + 1;
        } else if (key == KEY_HOME) {
            to = 0;
        } else if (key == KEY_END) {
            to = last;
        } else if (c && std::isprint(c)) {
            // The last cell is overwritten and the cursor stays there.
            if (p < last) {
                if (InsertMode()) std::memmove(f.cells + p + 1, f.cells + p, size_t(last - p));
                to = p + 1;
            }
            f.cells[p] = char(c);
            changedFrom = p;
        } else {
            Beep();
        }
        if (changedFrom < 0 && to == p) continue;
        f.ToggleCursor(p);
        if (changedFrom >= 0) f.RedrawFrom(changedFrom);
        p = to;
        f.ToggleCursor(p);
    }
    f.ToggleCursor(p);
    pc::heap::Free(cursor);
    std::memcpy(buffer, f.cells, size_t(f.count) + 1);
    return key;
}
