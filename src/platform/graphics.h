// The graphics library: the classic PC graphics interface on the emulated
// graphics screen (display.h). Coordinates are viewport-relative pixels.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/display.h"

namespace pc::bgi {

// The drivers are the display's adapters, by the same numbers.
using enum display::Driver;

// Modes.
enum {
    CGAC0 = 0,
    CGAC1 = 1,
    CGAC2 = 2,
    CGAC3 = 3,
    CGAHI = 4,
    MCGAC0 = 0,
    MCGAC1 = 1,
    MCGAC2 = 2,
    MCGAC3 = 3,
    MCGAMED = 4,
    MCGAHI = 5,
    EGALO = 0,
    EGAHI = 1,
    EGA64LO = 0,
    EGA64HI = 1,
    EGAMONOHI = 3,
    HERCMONOHI = 0,
    ATT400C0 = 0,
    ATT400C1 = 1,
    ATT400C2 = 2,
    ATT400C3 = 3,
    ATT400MED = 4,
    ATT400HI = 5,
    VGALO = 0,
    VGAMED = 1,
    VGAHI = 2,
    PC3270HI = 0,
    IBM8514LO = 0,
    IBM8514HI = 1
};

// graphresult codes.
enum {
    grOk = 0,
    grNoInitGraph = -1,
    grNotDetected = -2,
    grFileNotFound = -3,
    grInvalidDriver = -4,
    grNoLoadMem = -5,
    grNoScanMem = -6,
    grNoFloodMem = -7,
    grFontNotFound = -8,
    grNoFontMem = -9,
    grInvalidMode = -10,
    grError = -11,
    grIOerror = -12,
    grInvalidFont = -13,
    grInvalidFontNum = -14,
    grInvalidVersion = -18
};

enum {
    BLACK,
    BLUE,
    GREEN,
    CYAN,
    RED,
    MAGENTA,
    BROWN,
    LIGHTGRAY,
    DARKGRAY,
    LIGHTBLUE,
    LIGHTGREEN,
    LIGHTCYAN,
    LIGHTRED,
    LIGHTMAGENTA,
    YELLOW,
    WHITE
};

enum { SOLID_LINE = 0, DOTTED_LINE = 1, CENTER_LINE = 2, DASHED_LINE = 3, USERBIT_LINE = 4 };
enum { NORM_WIDTH = 1, THICK_WIDTH = 3 };
enum {
    EMPTY_FILL,
    SOLID_FILL,
    LINE_FILL,
    LTSLASH_FILL,
    SLASH_FILL,
    BKSLASH_FILL,
    LTBKSLASH_FILL,
    HATCH_FILL,
    XHATCH_FILL,
    INTERLEAVE_FILL,
    WIDE_DOT_FILL,
    CLOSE_DOT_FILL,
    USER_FILL
};
enum { COPY_PUT = 0, XOR_PUT = 1, OR_PUT = 2, AND_PUT = 3, NOT_PUT = 4 };
enum { DEFAULT_FONT = 0, TRIPLEX_FONT = 1, SMALL_FONT = 2, SANS_SERIF_FONT = 3, GOTHIC_FONT = 4 };
enum { HORIZ_DIR = 0, VERT_DIR = 1 };
enum { LEFT_TEXT = 0, CENTER_TEXT = 1, RIGHT_TEXT = 2, BOTTOM_TEXT = 0, TOP_TEXT = 2 };
enum { USER_CHAR_SIZE = 0 };  // settextstyle size: the setusercharsize factors

struct viewporttype {
    int left, top, right, bottom, clip;
};
struct linesettingstype {
    int linestyle;
    unsigned upattern;
    int thickness;
};
struct fillsettingstype {
    int pattern, color;
};
struct textsettingstype {
    int font, direction, charsize, horiz, vert;
};
struct arccoordstype {
    int x, y, xstart, ystart, xend, yend;
};

// Registration of the drivers and the stroked font held in the program.
// The blobs are the built-in ones below; a negative result is an error code.
// The font is read only within its size bytes: a buffer whose text header
// has no end mark (0x1A), or that is shorter than its header says, is
// refused.
int registerfarbgidriver(const void* driver);
int registerfarbgifont(const void* font, size_t size);
extern const unsigned char* const BuiltinDriver[4];  // CGA, EGA/VGA, Hercules, PC/3270
extern const unsigned char* BuiltinSmallFont();      // text header ending in 0x1A, then sizes
unsigned BuiltinSmallFontSize();

void detectgraph(int* driver, int* mode);
void initgraph(int* driver, int* mode, const char* path);
void setgraphmode(int mode);
int getgraphmode();
void restorecrtmode();
void closegraph();
int graphresult();  // last error, then reset to grOk
const char* grapherrormsg(int code);
int getmaxx();
int getmaxy();
int getmaxcolor();
int getmaxmode();

void setviewport(int left, int top, int right, int bottom, int clip);
void getviewsettings(viewporttype* vp);
void clearviewport();
void cleardevice();
void setcolor(int colour);
int getcolor();
void setbkcolor(int colour);
int getbkcolor();
void setwritemode(int mode);  // COPY_PUT or XOR_PUT for lines
void setlinestyle(int style, unsigned pattern, int thickness);
void getlinesettings(linesettingstype* ls);
void setfillstyle(int pattern, int colour);
void setfillpattern(const char* pattern, int colour);
void getfillsettings(fillsettingstype* fs);
void getfillpattern(char* pattern);  // the 8 bytes of the user pattern
void setaspectratio(int xasp, int yasp);
void getaspectratio(int* xasp, int* yasp);

void moveto(int x, int y);
void moverel(int dx, int dy);
int getx();
int gety();
void putpixel(int x, int y, int colour);
unsigned getpixel(int x, int y);
void line(int x1, int y1, int x2, int y2);
void lineto(int x, int y);
void linerel(int dx, int dy);
void rectangle(int left, int top, int right, int bottom);
void bar(int left, int top, int right, int bottom);
void arc(int x, int y, int stangle, int endangle, int radius);
void circle(int x, int y, int radius);
void ellipse(int x, int y, int stangle, int endangle, int xradius, int yradius);
void fillellipse(int x, int y, int xradius, int yradius);
void getarccoords(arccoordstype* ac);
void drawpoly(int numpoints, const int* points);
void fillpoly(int numpoints, const int* points);
void floodfill(int x, int y, int border);

void settextstyle(int font, int direction, int charsize);
void setusercharsize(int multx, int divx, int multy, int divy);
void gettextsettings(textsettingstype* ts);
void settextjustify(int horiz, int vert);
int textwidth(const char* text);
int textheight(const char* text);
void outtext(const char* text);
void outtextxy(int x, int y, const char* text);

// Images: two 16-bit words (width - 1, height - 1), then the pixels.
unsigned imagesize(int left, int top, int right, int bottom);
void getimage(int left, int top, int right, int bottom, void* bitmap);
void putimage(int left, int top, const void* bitmap, int op);

// An off-screen surface: a picture that is never shown (a printout), drawn
// by the calls above while it is the target instead of the screen. The
// picture may be far larger than memory should hold: only a window of it,
// a band of rows, is kept, and drawing outside the window is dropped, so
// that the picture can be drawn band by band with the same calls each time.
struct Surface {
    int width, height;  // the whole picture: getmaxx() + 1, getmaxy() + 1
    int left, top;      // the window's upper-left pixel in the picture
    int windowWidth, windowHeight;
    std::vector<uint8_t> pixels;  // the window, row by row: colour numbers
};
// A surface of a picture with no window yet.
Surface MakeSurface(int width, int height);
// Places the window (cut to the picture) and clears it to colour 0.
void SetSurfaceWindow(Surface& s, int left, int top, int width, int height);
// Draws into the surface, a 16-colour device of its picture's size with
// the settings of a fresh start (viewport the whole picture), until
// EndSurface, which brings back the screen with every setting as it was.
// The registered drivers and font serve both; the screen's pixels are not
// touched. Surfaces do not nest.
void BeginSurface(Surface& s);
void EndSurface();

}  // namespace pc::bgi
