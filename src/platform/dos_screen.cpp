// Standard output on the DOS screen: the BIOS teletype writes on the
// whole screen whatever text window the console library has set.
#include <cstdarg>
#include <cstdio>
#include <string>

#include "platform/display.h"
#include "platform/dos.h"

namespace pc::dos {

namespace {

using display::Text;
using display::TEXT_COLS;
using display::TEXT_ROWS;

void ScrollScreenUp() {
    for (int r = 0; r + 1 < TEXT_ROWS; ++r)
        for (int c = 0; c < TEXT_COLS; ++c) Text[r][c] = Text[r + 1][c];
    for (int c = 0; c < TEXT_COLS; ++c) Text[TEXT_ROWS - 1][c] = {' ', 0x07};
}

void NextLine() {
    if (display::CursorRow + 1 < TEXT_ROWS) ++display::CursorRow;
    else ScrollScreenUp();
}

void Teletype(unsigned char c) {
    int& col = display::CursorCol;
    switch (c) {
    case '\a': break;
    case '\b':
        if (col > 0) --col;
        break;
    case '\r': col = 0; break;
    case '\n':  // DOS writes a carriage return before each line feed
        col = 0;
        NextLine();
        break;
    default:
        Text[display::CursorRow][col].ch = c;
        if (++col == TEXT_COLS) {
            col = 0;
            NextLine();
        }
        break;
    }
}

}  // namespace

void ScreenPuts(const char* s) {
    if (display::CursorCol < 0 || display::CursorCol >= TEXT_COLS) display::CursorCol = 0;
    if (display::CursorRow < 0 || display::CursorRow >= TEXT_ROWS) display::CursorRow = 0;
    for (; *s; ++s) Teletype((unsigned char)*s);
    display::Touch();
}

int ScreenPrintf(const char* fmt, ...) {
    va_list ap, copy;
    va_start(ap, fmt);
    va_copy(copy, ap);
    const int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    if (n < 0) {
        va_end(ap);
        return n;
    }
    std::string text(size_t(n) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), fmt, ap);
    va_end(ap);
    text.resize(size_t(n));
    ScreenPuts(text.c_str());
    return n;
}

}  // namespace pc::dos
