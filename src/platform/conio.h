// The console library: text windows, cursor, attributes and formatted
// output on the emulated text screen. Coordinates are 1-based cells;
// window-relative where the classic library is.
#pragma once
#include <cstdarg>
#include <cstdint>

namespace pc::conio {

struct text_info {
    uint8_t winleft, wintop, winright, winbottom;  // absolute, 1-based
    uint8_t attribute, normattr;
    uint8_t currmode;
    uint8_t screenheight, screenwidth;
    uint8_t curx, cury;  // window-relative, 1-based
};

enum CursorType { _NOCURSOR = 0, _SOLIDCURSOR = 1, _NORMALCURSOR = 2 };

extern int directvideo;  // kept for callers that set it; has no effect
// 1: output past the window's bottom row scrolls the window up. 0: it does
// not; the cursor stays in the bottom row (for boxes that fill a window).
extern int _wscroll;

void window(int left, int top, int right, int bottom);
void gettextinfo(text_info* r);
void gotoxy(int x, int y);
int wherex();
int wherey();
void textattr(int attr);
void textcolor(int colour);
void textbackground(int colour);
void normvideo();
void _setcursortype(int type);
void clrscr();
void clreol();
int putch(int c);  // handles \r, \n, \a, \b; wraps and scrolls
int cputs(const char* s);
int cprintf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
int vcprintf(const char* fmt, va_list ap);
// Rectangles of character/attribute pairs, absolute 1-based coordinates.
// Return 1 on success, 0 when the rectangle is not on the screen.
int gettext(int left, int top, int right, int bottom, void* dest);
int puttext(int left, int top, int right, int bottom, const void* src);

// Keyboard through the console: waits for a key; an extended key gives 0
// and then its scan code at the next call. Reads no mouse.
int getch();
int kbhit();

// Full screen, attribute 7, blank screen, cursor home, no pending
// extended key (a fresh console; tests).
void ResetConsole();

}  // namespace pc::conio
