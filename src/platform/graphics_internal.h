// Private state and helpers of the graphics library (graphics_*.cpp).
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/display.h"
#include "platform/graphics.h"

namespace pc::bgi::internal {

// Everything the graphics library remembers between calls; owned by
// graphics_state.cpp.
struct GraphState {
    bool started;  // a driver runs (initgraph succeeded, no closegraph)
    int driver, mode;
    int width, height, colours;
    int result;                            // for graphresult
    int vpLeft, vpTop, vpRight, vpBottom;  // viewport, absolute pixels
    bool clip;
    int colour, bkcolour, writeMode;
    int lineStyle;
    unsigned linePattern;  // the 16-bit pattern in effect (bit 15 first)
    unsigned userPattern;  // what setlinestyle was given
    int thickness;
    int fillPattern, fillColour;
    uint8_t userFill[8];
    int xasp, yasp;
    int cpX, cpY;  // current position, viewport-relative
    int font, direction, charSize, horiz, vert;
    int multX, divX, multY, divY;  // user character size
    arccoordstype arc;
    bool driverRegistered[11];
    bool smallFontRegistered;
};
extern GraphState G;

// The off-screen surface being drawn into, or null for the screen; owned by
// graphics_surface.cpp.
extern Surface* Target;

// One mode of a driver.
struct ModeInfo {
    int width, height, colours;
};
// The mode of a driver, or null when the driver has no such mode.
const ModeInfo* FindMode(int driver, int mode);

// The rectangle drawing is clipped to, absolute and inclusive: the
// viewport (or the whole device), and on a surface only its window; it may
// be empty (left > right or top > bottom).
struct Rect {
    int left, top, right, bottom;
};
Rect ClipRect();
// What of the device holds pixels: the screen, or a surface's window.
Rect HeldRect();

// True while there is a graphics screen (or a surface) to draw on.
inline bool CanDraw() {
    if (Target) return true;
    return G.started && pc::display::GraphicsActive
           && pc::display::Pixels.size() == size_t(pc::display::GfxWidth) * size_t(pc::display::GfxHeight);
}

inline int MaskColour(int c) { return c & (G.colours - 1); }

// Pixels from one row to the next where At() points: the screen's width,
// or the surface window's.
inline ptrdiff_t RowStride() { return Target ? Target->windowWidth : pc::display::GfxWidth; }

// Pixel access in absolute coordinates; callers have clipped (to the
// surface's window when there is one).
inline uint8_t& At(int x, int y) {
    if (Target)
        return Target
            ->pixels[size_t(y - Target->top) * size_t(Target->windowWidth) + size_t(x - Target->left)];
    return pc::display::Pixels[size_t(y) * size_t(pc::display::GfxWidth) + size_t(x)];
}
inline void Plot(const Rect& r, int x, int y, int colour) {
    if (x >= r.left && x <= r.right && y >= r.top && y <= r.bottom) At(x, y) = uint8_t(colour);
}

// A line in absolute coordinates with the given pattern (0xFFFF: solid),
// thickness and write mode; the pattern starts afresh at (x1, y1). With
// skipLast the end point is not drawn (so that joined lines in XOR mode
// do not cancel at the joints).
void DrawLineAbs(const Rect& clip, int x1, int y1, int x2, int y2, unsigned pattern, int thickness,
                 int writeMode, int colour, bool skipLast = false);

// The fill pattern row for absolute y (bit 7 is x % 8 == 0).
uint8_t FillRow(int y);
// Fills absolute span [x1, x2] of row y with the fill pattern, clipped.
void FillSpan(const Rect& clip, int x1, int x2, int y);

// The ellipse outline between two angles (degrees), in the current colour
// and thickness; updates the arc coordinates.
void DrawEllipseArc(int x, int y, int stangle, int endangle, int xradius, int yradius);

// Restores every setting to the values a fresh start of the mode has.
void ResetSettings();

}  // namespace pc::bgi::internal
