// The console library on the emulated text screen. The cursor is the
// hardware cursor of the display, so that console output and DOS output
// share one position as they do on a PC.
#include "platform/conio.h"

#include <cstdio>
#include <string>

#include "platform/bios.h"
#include "platform/display.h"

namespace pc::conio {

using display::Text;
using display::TEXT_COLS;
using display::TEXT_ROWS;

int directvideo = 1;
int _wscroll = 1;

namespace {

// The text window, 0-based inclusive cells.
int WinLeft = 0, WinTop = 0, WinRight = TEXT_COLS - 1, WinBottom = TEXT_ROWS - 1;
uint8_t Attr = 0x07;
const uint8_t NormAttr = 0x07;
// The scan code that getch returns after the 0 of an extended key.
int PendingScan = -1;

int& Col() { return display::CursorCol; }
int& Row() { return display::CursorRow; }

void KeepCursorInWindow() {
    if (Col() < WinLeft) Col() = WinLeft;
    if (Col() > WinRight) Col() = WinRight;
    if (Row() < WinTop) Row() = WinTop;
    if (Row() > WinBottom) Row() = WinBottom;
}

void BlankRow(int row, int from, int to) {
    for (int c = from; c <= to; ++c) Text[row][c] = {' ', Attr};
}

void ScrollWindowUp() {
    for (int r = WinTop; r < WinBottom; ++r)
        for (int c = WinLeft; c <= WinRight; ++c) Text[r][c] = Text[r + 1][c];
    BlankRow(WinBottom, WinLeft, WinRight);
}

void LineFeed() {
    if (Row() < WinBottom) {
        ++Row();
    } else if (_wscroll) {
        ScrollWindowUp();
    }
}

// One character without the bookkeeping that callers do once per string.
void Put(unsigned char c) {
    switch (c) {
    case '\a': break;  // the bell makes no mark on the screen
    case '\b':
        if (Col() > WinLeft) --Col();
        break;
    case '\n': LineFeed(); break;
    case '\r': Col() = WinLeft; break;
    default:
        Text[Row()][Col()] = {c, Attr};
        if (Col() < WinRight) {
            ++Col();
        } else {
            Col() = WinLeft;
            LineFeed();
        }
        break;
    }
}

bool RectOnScreen(int left, int top, int right, int bottom) {
    return left >= 1 && top >= 1 && right <= TEXT_COLS && bottom <= TEXT_ROWS && left <= right
           && top <= bottom;
}

}  // namespace

void window(int left, int top, int right, int bottom) {
    if (!RectOnScreen(left, top, right, bottom)) return;
    WinLeft = left - 1;
    WinTop = top - 1;
    WinRight = right - 1;
    WinBottom = bottom - 1;
    Col() = WinLeft;
    Row() = WinTop;
    display::Touch();
}

void gettextinfo(text_info* r) {
    r->winleft = uint8_t(WinLeft + 1);
    r->wintop = uint8_t(WinTop + 1);
    r->winright = uint8_t(WinRight + 1);
    r->winbottom = uint8_t(WinBottom + 1);
    r->attribute = Attr;
    r->normattr = NormAttr;
    r->currmode = 3;  // 80 x 25 colour
    r->screenheight = TEXT_ROWS;
    r->screenwidth = TEXT_COLS;
    r->curx = uint8_t(wherex());
    r->cury = uint8_t(wherey());
}

void gotoxy(int x, int y) {
    if (x < 1 || y < 1 || x > WinRight - WinLeft + 1 || y > WinBottom - WinTop + 1) return;
    Col() = WinLeft + x - 1;
    Row() = WinTop + y - 1;
    display::Touch();
}

int wherex() { return Col() - WinLeft + 1; }
int wherey() { return Row() - WinTop + 1; }

void textattr(int attr) { Attr = uint8_t(attr); }
void textcolor(int colour) { Attr = uint8_t((Attr & 0x70) | (colour & 0x8F)); }
void textbackground(int colour) { Attr = uint8_t((Attr & 0x8F) | ((colour & 0x07) << 4)); }
void normvideo() { Attr = NormAttr; }

// The shape is kept in lines of an 8-line cell; the display scales it to
// the font's height.
void _setcursortype(int type) {
    switch (type) {
    case _NOCURSOR: display::CursorVisible = false; break;
    case _SOLIDCURSOR:
        display::CursorVisible = true;
        display::CursorStartLine = 0;
        display::CursorEndLine = 7;
        break;
    case _NORMALCURSOR:
        display::CursorVisible = true;
        display::CursorStartLine = 6;
        display::CursorEndLine = 7;
        break;
    default: return;
    }
    display::Touch();
}

void clrscr() {
    for (int r = WinTop; r <= WinBottom; ++r) BlankRow(r, WinLeft, WinRight);
    Col() = WinLeft;
    Row() = WinTop;
    display::Touch();
}

void clreol() {
    KeepCursorInWindow();
    BlankRow(Row(), Col(), WinRight);
    display::Touch();
}

int putch(int c) {
    KeepCursorInWindow();
    Put((unsigned char)c);
    display::Touch();
    return (unsigned char)c;
}

int cputs(const char* s) {
    KeepCursorInWindow();
    unsigned char last = 0;
    for (; *s; ++s) {
        last = (unsigned char)*s;
        Put(last);
    }
    display::Touch();
    return last;
}

int vcprintf(const char* fmt, va_list ap) {
    char small[256];
    va_list copy;
    va_copy(copy, ap);
    const int n = std::vsnprintf(small, sizeof small, fmt, copy);
    va_end(copy);
    if (n < 0) return n;
    std::string text;
    if (size_t(n) < sizeof small) {
        text.assign(small, size_t(n));
    } else {
        text.resize(size_t(n) + 1);
        std::vsnprintf(text.data(), text.size(), fmt, ap);
        text.resize(size_t(n));
    }
    KeepCursorInWindow();
    for (char c : text) Put((unsigned char)c);
    display::Touch();
    return n;
}

int cprintf(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    const int n = vcprintf(fmt, ap);
    va_end(ap);
    return n;
}

int gettext(int left, int top, int right, int bottom, void* dest) {
    if (!RectOnScreen(left, top, right, bottom)) return 0;
    uint8_t* out = static_cast<uint8_t*>(dest);
    for (int r = top - 1; r < bottom; ++r)
        for (int c = left - 1; c < right; ++c) {
            *out++ = Text[r][c].ch;
            *out++ = Text[r][c].attr;
        }
    return 1;
}

int puttext(int left, int top, int right, int bottom, const void* src) {
    if (!RectOnScreen(left, top, right, bottom)) return 0;
    const uint8_t* in = static_cast<const uint8_t*>(src);
    for (int r = top - 1; r < bottom; ++r)
        for (int c = left - 1; c < right; ++c) {
            Text[r][c].ch = *in++;
            Text[r][c].attr = *in++;
        }
    display::Touch();
    return 1;
}

int getch() {
    if (PendingScan >= 0) {
        const int scan = PendingScan;
        PendingScan = -1;
        return scan;
    }
    const int word = bios::KeyService(0);
    const int ch = word & 0xFF;
    if (ch == 0) PendingScan = (word >> 8) & 0xFF;
    return ch;
}

int kbhit() {
    if (PendingScan >= 0) return 1;
    return bios::KeyService(1) != 0 ? 1 : 0;
}

void ResetConsole() {
    _wscroll = 1;
    PendingScan = -1;
    window(1, 1, TEXT_COLS, TEXT_ROWS);
    normvideo();
    clrscr();
}

}  // namespace pc::conio
