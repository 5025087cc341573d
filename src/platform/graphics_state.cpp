// The graphics library's state: drivers and modes, start and stop, error
// codes, registration of the built-in drivers, viewport and settings.
#include <algorithm>
#include <cstring>

#include "platform/graphics_internal.h"

namespace pc::bgi {

namespace internal {

// Holds the library's single shared record G and moves it between its states. initgraph and
// setgraphmode check a driver and mode against the mode table, and StartMode then switches the
// display, copies the mode's size into G and resets every drawing setting. Most setters check
// their input before storing it and leave an error code in G.result for graphresult to collect.
// HeldRect and ClipRect turn the current target and viewport into the bounds that drawing code
// uses, so they depend on G being filled by StartMode or on a surface being set.
GraphState G;

namespace {

// Modes of each driver, indexed by mode number; a zero width marks a number
// the driver does not have (EGAMONO has only mode 3).
struct DriverModes {
    // One more than the highest mode number, gaps included: EGAMONO has 4 here for a single usable
    // mode.
    int count;
    ModeInfo modes[6];
};
// Rows are indexed directly by driver number, so their order is fixed; the empty row 0 keeps
// DETECT from shifting the rest.
const DriverModes Modes[11] = {
    {0, {}},                                                                           // DETECT
    {5, {{320, 200, 4}, {320, 200, 4}, {320, 200, 4}, {320, 200, 4}, {640, 200, 2}}},  // CGA
    {6, {{320, 200, 4}, {320, 200, 4}, {320, 200, 4}, {320, 200, 4}, {640, 200, 2}, {640, 480, 2}}},  // MCGA
    {2, {{640, 200, 16}, {640, 350, 16}}},                                                            // EGA
    {2, {{640, 200, 16}, {640, 350, 4}}},                                                             // EGA64
    {4, {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {640, 350, 2}}},  // EGAMONO
    {2, {{640, 480, 256}, {1024, 768, 256}}},               // IBM8514
    {1, {{720, 348, 2}}},                                   // HERCMONO
    {6,
     {{320, 200, 4}, {320, 200, 4}, {320, 200, 4}, {320, 200, 4}, {640, 200, 2}, {640, 400, 2}}},  // ATT400
    {3, {{640, 200, 16}, {640, 350, 16}, {640, 480, 16}}},                                         // VGA
    {1, {{720, 350, 2}}},                                                                          // PC3270
};

// The mode detection reports for each adapter.
const int HighestMode[11] = {0,         CGAHI,      MCGAHI,   EGAHI, EGA64HI, EGAMONOHI,
                             IBM8514HI, HERCMONOHI, ATT400HI, VGAHI, PC3270HI};

// The four palettes of the 320 x 200 four-colour modes (colours 1 to 3).
const int CgaPalettes[4][3] = {{LIGHTGREEN, LIGHTRED, YELLOW},
                               {LIGHTCYAN, LIGHTMAGENTA, WHITE},
                               {GREEN, RED, BROWN},
                               {CYAN, MAGENTA, LIGHTGRAY}};

// The FindMode result is used without a null test, so callers must pass a pair that is in the
// table.
void StartMode(int driver, int mode) {
    const ModeInfo* m = FindMode(driver, mode);
    pc::display::EnterGraphicsMode(driver, mode, m->width, m->height, m->colours);
    // Only the 320-wide four-colour modes choose a palette by mode number: mode 2 gives GREEN, RED
    // and BROWN. The width test leaves out EGA64's 640 x 350 mode, which has four colours too.
    if (m->colours == 4 && m->width == 320)
        for (int i = 0; i < 3; ++i)
            pc::display::Palette[i + 1] = pc::display::PcColours[CgaPalettes[mode & 3][i]];
    G.started = true;
    G.driver = driver;
    G.mode = mode;
    G.width = m->width;
    G.height = m->height;
    G.colours = m->colours;
    // Must follow the assignments above: the viewport, default colours and aspect ratio are
    // computed from the new size and colour count.
    ResetSettings();
    pc::display::Touch();
}

}  // namespace

// Gaps are refused as well as numbers out of range: for EGAMONO, mode 1 is below the count of 4
// but has width 0, so the result is null, while mode 3 is found. The pointer leads into the
// constant table and stays valid.
const ModeInfo* FindMode(int driver, int mode) {
    if (driver < 1 || driver > 10) return nullptr;
    const DriverModes& d = Modes[driver];
    if (mode < 0 || mode >= d.count || d.modes[mode].width == 0) return nullptr;
    return &d.modes[mode];
}

// Edges are inclusive, hence the - 1: a window at left 10 and 20 wide spans 10 to 29. With no
// surface and no mode started yet, G is all zero and the rectangle comes out empty (right is -1).
Rect HeldRect() {
    if (Target)
        return {Target->left, Target->top, Target->left + Target->windowWidth - 1,
                Target->top + Target->windowHeight - 1};
    return {0, 0, G.width - 1, G.height - 1};
}

// Intersects the viewport with what the device holds: a viewport from 100 to 199 over a window
// from 150 to 400 leaves 150 to 199. If the two do not meet, left exceeds right, and callers must
// treat that as empty. With clipping off the viewport still shifts coordinates but no longer
// bounds them.
Rect ClipRect() {
    Rect held = HeldRect();
    if (!G.clip) return held;
    return {std::max(G.vpLeft, held.left), std::max(G.vpTop, held.top), std::min(G.vpRight, held.right),
            std::min(G.vpBottom, held.bottom)};
}

// Needs G.width, G.height and G.colours to be set already. The pending result code and the
// registrations are left alone, so they outlast a mode change.
void ResetSettings() {
    G.vpLeft = 0;
    G.vpTop = 0;
    G.vpRight = G.width - 1;
    G.vpBottom = G.height - 1;
    G.clip = true;
    G.colour = G.colours - 1;
    G.bkcolour = 0;
    G.writeMode = COPY_PUT;
    G.lineStyle = SOLID_LINE;
    G.linePattern = 0xFFFF;
    G.userPattern = 0xFFFF;
    G.thickness = NORM_WIDTH;
    G.fillPattern = SOLID_FILL;
    G.fillColour = G.colours - 1;
    std::memset(G.userFill, 0xFF, sizeof G.userFill);
    // Circles come out round on a 4:3 monitor: a pixel is (3 w) / (4 h) as
    // high as it is wide.
    G.yasp = 10000;
    // This is 10000 * 4h / 3w, with half the divisor added to round: 640 x 200 gives 8000960 /
    // 1920 = 4167, where the exact value is 4166.67.
    G.xasp = int((40000LL * G.height + 3LL * G.width / 2) / (3LL * G.width));
    G.cpX = 0;
    G.cpY = 0;
    G.font = DEFAULT_FONT;
    G.direction = HORIZ_DIR;
    G.charSize = 1;
    G.horiz = LEFT_TEXT;
    G.vert = TOP_TEXT;
    G.multX = G.divX = G.multY = G.divY = 1;
    G.arc = {};
}

}  // namespace internal

using namespace internal;

// ---- Registration ----------------------------------------------------------
// A driver blob: the tag "DVNBGD", a version byte (1), the driver number it
// serves first, then its name, NUL-terminated.

namespace {

const unsigned char CgaDriver[] = {'D', 'V', 'N', 'B', 'G', 'D', 1, CGA, 'C', 'G', 'A', 0};
const unsigned char EgaVgaDriver[] = {'D', 'V', 'N', 'B', 'G', 'D', 1,   VGA,
                                      'E', 'G', 'A', '/', 'V', 'G', 'A', 0};
const unsigned char HercDriver[] = {'D', 'V', 'N', 'B', 'G', 'D', 1,   HERCMONO, 'H',
                                    'e', 'r', 'c', 'u', 'l', 'e', 's', 0};
const unsigned char Pc3270Driver[] = {'D', 'V', 'N', 'B', 'G', 'D', 1,   PC3270,
                                      'P', 'C', '/', '3', '2', '7', '0', 0};

}  // namespace

const unsigned char* const BuiltinDriver[4] = {CgaDriver, EgaVgaDriver, HercDriver, Pc3270Driver};

// On success the driver number is returned and G.result keeps whatever it held; on failure the
// code is both stored and returned. A blob with the right tag must have at least eight readable
// bytes, as the version and number follow the tag.
int registerfarbgidriver(const void* driver) {
    const unsigned char* p = static_cast<const unsigned char*>(driver);
    if (!p || std::memcmp(p, "DVNBGD", 6) != 0) return G.result = grInvalidDriver;
    if (p[6] != 1) return G.result = grInvalidVersion;
    int number = p[7];
    // Besides limiting the choice to the numbers the built-in blobs carry, this keeps the index
    // below inside driverRegistered, which has 11 entries.
    if (number != CGA && number != VGA && number != HERCMONO && number != PC3270)
        return G.result = grInvalidDriver;
    G.driverRegistered[number] = true;
    return number;
}

// ---- Detection, start and stop --------------------------------------------

void detectgraph(int* driver, int* mode) {
    int adapter = pc::display::InstalledAdapter;
    // The range matches the rows of HighestMode. On failure *mode is left as it was.
    if (adapter < 1 || adapter > 10) {
        if (driver) *driver = grNotDetected;
        G.result = grNotDetected;
        return;
    }
    if (driver) *driver = adapter;
    if (mode) *mode = HighestMode[adapter];
}

// All checks come before StartMode, so a refused call leaves the current mode and settings
// untouched. The error code goes to G.result and also replaces the caller's *driver.
void initgraph(int* driver, int* mode, const char* /*path: drivers are built in*/) {
    auto fail = [&](int code) {
        G.result = code;
        if (driver) *driver = code;
    };
    if (!driver || !mode) return fail(grError);
    int adapter = pc::display::InstalledAdapter;
    if (adapter < 1 || adapter > 10) return fail(grNotDetected);
    if (*driver == DETECT) {
        // The adapter was checked above, so detection cannot fail here. Its pair goes to StartMode
        // without a FindMode test, so each HighestMode entry must exist in Modes.
        detectgraph(driver, mode);
    } else if (*driver < 1 || *driver > 10) {
        return fail(grInvalidDriver);
    } else if (!FindMode(*driver, *mode)) {
        return fail(grInvalidMode);
    }
    StartMode(*driver, *mode);
    G.result = grOk;
}

// Keeps the driver but restarts the mode in full, so viewport, colours, styles and position go
// back to their defaults, even when the mode number is unchanged.
void setgraphmode(int mode) {
    if (!G.started) {
        G.result = grNoInitGraph;
        return;
    }
    if (!FindMode(G.driver, mode)) {
        G.result = grInvalidMode;
        return;
    }
    StartMode(G.driver, mode);
}

int getgraphmode() { return G.started ? G.mode : grNoInitGraph; }

int getmaxmode() {
    if (!G.started) return 0;
    return Modes[G.driver].count - 1;
}

// G.started and the driver stay set, so setgraphmode can return to graphics afterwards; closegraph
// ends that.
void restorecrtmode() { pc::display::EnterTextMode(); }

void closegraph() {
    if (pc::display::GraphicsActive) pc::display::EnterTextMode();
    G.started = false;
}

// Reading clears the code: a second call in a row returns grOk, so a caller needing it twice must
// save it.
int graphresult() {
    int r = G.result;
    G.result = grOk;
    return r;
}

const char* grapherrormsg(int code) {
    switch (code) {
    case grOk: return "No error";
    case grNoInitGraph: return "Graphics system not started";
    case grNotDetected: return "Graphics hardware not detected";
    case grFileNotFound: return "Graphics driver not found";
    case grInvalidDriver: return "Unknown graphics driver";
    case grNoLoadMem: return "Not enough memory for the graphics driver";
    case grNoScanMem: return "Not enough memory to fill the polygon";
    case grNoFloodMem: return "Not enough memory to flood the area";
    case grFontNotFound: return "Font not found";
    case grNoFontMem: return "Not enough memory for the font";
    case grInvalidMode: return "Graphics mode not supported by this driver";
    case grError: return "Graphics error";
    case grIOerror: return "Graphics input/output error";
    case grInvalidFont: return "Not a valid font";
    case grInvalidFontNum: return "Unknown font number";
    case grInvalidVersion: return "Driver or font of the wrong version";
    default: return "Unknown graphics error";
    }
}

int getmaxx() { return G.started ? G.width - 1 : 0; }
int getmaxy() { return G.started ? G.height - 1 : 0; }
int getmaxcolor() { return G.started ? G.colours - 1 : 0; }

// ---- Viewport and clearing ---------------------------------------------------

void setviewport(int left, int top, int right, int bottom, int clip) {
    // Limits are those of the screen mode, even while a surface is the target: at width 640, right
    // may be 639 but not 640. A refused call keeps the old viewport and position.
    if (!G.started || left < 0 || top < 0 || left > right || top > bottom || right >= G.width
        || bottom >= G.height) {
        G.result = grError;
        return;
    }
    G.vpLeft = left;
    G.vpTop = top;
    G.vpRight = right;
    G.vpBottom = bottom;
    G.clip = clip != 0;
    G.cpX = G.cpY = 0;
}

void getviewsettings(viewporttype* vp) {
    if (vp) *vp = {G.vpLeft, G.vpTop, G.vpRight, G.vpBottom, G.clip ? 1 : 0};
}

namespace {
// Takes absolute, inclusive edges and trims them to the held pixels, regardless of the clip flag.
void ClearRect(int left, int top, int right, int bottom) {
    if (!CanDraw()) return;
    Rect held = HeldRect();
    left = std::max(left, held.left), top = std::max(top, held.top);
    right = std::min(right, held.right), bottom = std::min(bottom, held.bottom);
    // Must come before the width is computed: a negative width would turn into a huge size_t, and
    // At() needs a point inside the device.
    if (left > right || top > bottom) return;
    size_t w = size_t(right - left + 1);
    if (w == size_t(RowStride()))
        std::memset(&At(left, top), 0, w * size_t(bottom - top + 1));  // whole rows: one block
    else
        for (int y = top; y <= bottom; ++y) std::memset(&At(left, y), 0, w);
    pc::display::Touch();
}
}  // namespace

// Pixels become 0, which shows as the background through palette entry 0. The position is reset
// even when there is nothing to draw on.
void clearviewport() {
    ClearRect(G.vpLeft, G.vpTop, G.vpRight, G.vpBottom);
    G.cpX = G.cpY = 0;
}

void cleardevice() {
    ClearRect(0, 0, G.width - 1, G.height - 1);
    G.cpX = G.cpY = 0;
}

// ---- Colours and styles -------------------------------------------------------

void setcolor(int colour) { G.colour = G.started ? MaskColour(colour) : colour; }
int getcolor() { return G.colour; }

// Colour 0 of the frame buffer is the background: changing it changes the
// palette entry, as on EGA and VGA.
void setbkcolor(int colour) {
    // The full value is kept for getbkcolor, while the palette uses its low four bits: 18 is
    // reported as 18 but shows colour 2. A value set before initgraph is lost, as ResetSettings
    // puts back 0.
    G.bkcolour = colour;
    if (!G.started) return;
    pc::display::Palette[0] = pc::display::PcColours[colour & 15];
    if (pc::display::GraphicsActive) pc::display::Touch();
}
int getbkcolor() { return G.bkcolour; }

void setwritemode(int mode) {
    // Other modes are ignored without setting G.result.
    if (mode == COPY_PUT || mode == XOR_PUT) G.writeMode = mode;
}

void setlinestyle(int style, unsigned pattern, int thickness) {
    static const unsigned Patterns[4] = {0xFFFF, 0xCCCC, 0xFC78, 0xF8F8};
    if (style < SOLID_LINE || style > USERBIT_LINE || (thickness != NORM_WIDTH && thickness != THICK_WIDTH)) {
        G.result = grError;
        return;
    }
    G.lineStyle = style;
    G.userPattern = pattern & 0xFFFF;
    // Lines are drawn with linePattern; userPattern only remembers the argument, so
    // getlinesettings reports it even under a built-in style.
    G.linePattern = style == USERBIT_LINE ? pattern & 0xFFFF : Patterns[style];
    G.thickness = thickness;
}

void getlinesettings(linesettingstype* ls) {
    if (ls) *ls = {G.lineStyle, G.userPattern, G.thickness};
}

void setfillstyle(int pattern, int colour) {
    if (pattern < EMPTY_FILL || pattern > USER_FILL) {
        G.result = grError;
        return;
    }
    G.fillPattern = pattern;
    // Masking needs the colour count of a running mode: with 16 colours, 18 becomes 2.
    G.fillColour = G.started ? MaskColour(colour) : colour;
}

void setfillpattern(const char* pattern, int colour) {
    if (!pattern) {
        G.result = grError;
        return;
    }
    // Copies exactly eight bytes, one per row, and not a string: a zero byte is an ordinary empty
    // row.
    std::memcpy(G.userFill, pattern, sizeof G.userFill);
    G.fillPattern = USER_FILL;
    G.fillColour = G.started ? MaskColour(colour) : colour;
}

// The caller must supply room for eight bytes; no terminator is added.
void getfillpattern(char* pattern) { std::memcpy(pattern, G.userFill, sizeof G.userFill); }

void getfillsettings(fillsettingstype* fs) {
    if (fs) *fs = {G.fillPattern, G.fillColour};
}

void setaspectratio(int xasp, int yasp) {
    if (xasp <= 0 || yasp <= 0) {
        G.result = grError;
        return;
    }
    // Lasts until the next mode start, when ResetSettings computes the ratio afresh.
    G.xasp = xasp;
    G.yasp = yasp;
}

void getaspectratio(int* xasp, int* yasp) {
    if (xasp) *xasp = G.xasp;
    if (yasp) *yasp = G.yasp;
}

// ---- Current position ---------------------------------------------------------

void moveto(int x, int y) {
    // Relative to the viewport and not checked against it; the position may lie outside, and
    // clipping happens when something is drawn.
    G.cpX = x;
    G.cpY = y;
}
void moverel(int dx, int dy) {
    G.cpX += dx;
    G.cpY += dy;
}
int getx() { return G.cpX; }
int gety() { return G.cpY; }

}  // namespace pc::bgi
