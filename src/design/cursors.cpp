#include "design/cursors.h"

#include <new>

#include "platform/graphics.h"
#include "platform/host.h"
#include "state/rounding.h"
#include "state/settings.h"
#include "state/view.h"
#include "ui/error_box.h"
#include "ui/graphics_scope.h"

using namespace pc::bgi;

CursorImages Cursors;

namespace {

struct Point {
    int dx, dy;
};
struct Arrow {
    Point p[7];
};

const Arrow OUTER_VGA = {{{0, 0}, {0, 16}, {4, 10}, {10, 18}, {17, 18}, {9, 9}, {17, 8}}};
const Arrow OUTER_EGA = {{{0, 0}, {0, 18}, {4, 12}, {11, 20}, {17, 20}, {8, 8}, {17, 7}}};
const Arrow OUTER_HERC = {{{0, 0}, {0, 18}, {4, 12}, {11, 20}, {17, 20}, {8, 8}, {15, 7}}};
const Arrow OUTER_CGA = {{{0, 0}, {0, 19}, {4, 12}, {9, 27}, {15, 27}, {7, 8}, {15, 11}}};
const Arrow INNER_VGA = {{{1, 1}, {1, 14}, {4, 8}, {11, 17}, {15, 17}, {7, 7}, {13, 7}}};
const Arrow INNER_EGA = {{{1, 1}, {1, 15}, {3, 8}, {11, 19}, {15, 19}, {6, 7}, {13, 7}}};
const Arrow INNER_CGA = {{{1, 1}, {1, 14}, {3, 8}, {9, 22}, {13, 22}, {7, 7}, {13, 9}}};

// Drivers without shapes of their own (MCGA, IBM 8514, AT&T) use VGA's.
void ArrowsFor(int driver, const Arrow** outer, const Arrow** inner) {
    switch (driver) {
    case EGA:
    case EGA64:
    case EGAMONO:
        *outer = &OUTER_EGA;
        *inner = &INNER_EGA;
        break;
    case HERCMONO:
    case PC3270:
        *outer = &OUTER_HERC;
        *inner = &INNER_EGA;
        break;
    case CGA:
        *outer = &OUTER_CGA;
        *inner = &INNER_CGA;
        break;
    default:
        *outer = &OUTER_VGA;
        *inner = &INNER_VGA;
        break;
    }
}

// The arrow as eight screen points (closed) from its origin (c, d).
void ArrowPoints(const Arrow& a, int c, int d, int out[16]) {
    for (int i = 0; i < 8; ++i) {
        const Point& p = a.p[i % 7];
        out[2 * i] = c + p.dx;
        out[2 * i + 1] = d + RoundToInt(p.dy / View.aspect);
    }
}

[[noreturn]] void OutOfMemory() {
    ShowError("Not enough memory to create cursors. Unable to start.");
    pc::host::Exit(255);
}

void Allocate(std::vector<uint8_t>& image, unsigned size) {
    try {
        image.assign(size, 0);
    } catch (const std::bad_alloc&) {
        OutOfMemory();
    }
}

}  // namespace

void ResetCursorImages() {
    Cursors.cursorMask.clear();
    Cursors.cursorImage.clear();
    Cursors.cursorBackground.clear();
    Cursors.shadowImage.clear();
    Cursors.imageSize = 0;
    Cursors.cursorShown = false;
}

void CreateCursors() {
    SavedGraphicsState keep;  // the fill and line settings above all
    setfillstyle(SOLID_FILL, 15);

    ResetCursorImages();

    viewporttype vp;
    getviewsettings(&vp);
    int c = (vp.right - vp.left) / 2, d = (vp.bottom - vp.top) / 2;
    View.cursorX = int16_t(c);
    View.cursorY = int16_t(d);
    moveto(c, d);

    const Arrow* outer;
    const Arrow* inner;
    ArrowsFor(Settings.graphDriver, &outer, &inner);
    int op[16], ip[16];
    ArrowPoints(*outer, c, d, op);
    ArrowPoints(*inner, c, d, ip);

    fillpoly(8, op);

    // The mask: the arrow's box captured, blanked, put back inverted, and
    // captured again, so that the arrow is 0 and all else is set.
    int ol = op[0], ot = op[1], orr = op[8], ob = op[9];
    int il = ip[0] - 1, it = ip[1] - 1, ir = ip[8] + 1, ib = ip[9] + 1;
    // The inner box is never larger on the adapters we know; the larger of
    // the two keeps every capture inside its buffer on any other.
    unsigned outerSize = imagesize(ol, ot, orr, ob), innerSize = imagesize(il, it, ir, ib);
    Cursors.imageSize = uint16_t(outerSize > innerSize ? outerSize : innerSize);
    Allocate(Cursors.cursorMask, Cursors.imageSize);
    getimage(ol, ot, orr, ob, Cursors.cursorMask.data());
    putimage(ol, ot, Cursors.cursorMask.data(), XOR_PUT);
    putimage(ol, ot, Cursors.cursorMask.data(), NOT_PUT);
    getimage(ol, ot, orr, ob, Cursors.cursorMask.data());
    putimage(ol, ot, Cursors.cursorMask.data(), XOR_PUT);

    Allocate(Cursors.cursorBackground, Cursors.imageSize);
    Allocate(Cursors.shadowImage, Cursors.imageSize);

    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
    drawpoly(8, ip);
    getimage(il, it, ir, ib, Cursors.shadowImage.data());
    putimage(il, it, Cursors.shadowImage.data(), XOR_PUT);

    setfillstyle(SOLID_FILL, 12);
    fillpoly(8, ip);
    int driver = Settings.graphDriver;
    if (driver == CGA || driver == HERCMONO || driver == PC3270) {
        int colour = getcolor();
        setcolor(0);
        line(ip[0] + 1, ip[1] + 1, ip[6] + 1, ip[7] - 1);
        setcolor(colour);
    }

    Allocate(Cursors.cursorImage, Cursors.imageSize);
    getimage(il, it, ir, ib, Cursors.cursorImage.data());
    putimage(il, it, Cursors.cursorImage.data(), XOR_PUT);

    Cursors.cursorShown = false;
}
