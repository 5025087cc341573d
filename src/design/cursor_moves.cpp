// Moving, hiding and showing the design cursor and the shadow cursor. The
// cursor is a sprite: its mask cleared with AND and its image set with OR
// over the pixels it covers, which are kept to be put back when it moves.
#include "design/cursors.h"

#include <algorithm>
#include <cstdlib>

#include "design/status_line.h"
#include "platform/graphics.h"
#include "state/rounding.h"
#include "state/view.h"
#include "ui/beep.h"
#include "ui/mouse_ops.h"

namespace g = pc::bgi;

namespace {

constexpr int NOT_SHOWN = -1;  // shadowX and shadowY while no shadow is on the screen

bool HaveImages() {
    return !Cursors.cursorMask.empty() && !Cursors.cursorImage.empty() && !Cursors.cursorBackground.empty();
}

// Width and height less one, from an image's header.
void ImageSides(const std::vector<uint8_t>& image, int* w, int* h) {
    *w = image[0] | image[1] << 8;
    *h = image[2] | image[3] << 8;
}

}  // namespace

void CursorBoxSides(int* w, int* h) {
    *w = *h = 0;
    if (Cursors.cursorMask.size() >= 4) ImageSides(Cursors.cursorMask, w, h);
}

void PutShadow() {
    if (!Cursors.shadowImage.empty())
        g::putimage(View.shadowX, View.shadowY, Cursors.shadowImage.data(), g::XOR_PUT);
}

void MoveCursor(int x, int y) {
    const int oldX = View.cursorX, oldY = View.cursorY;
    g::viewporttype vp;
    g::getviewsettings(&vp);
    const int w = vp.right - vp.left, h = vp.bottom - vp.top;
    const int wantedX = x, wantedY = y;
    x = std::clamp(x, 0, std::max(w, 0));
    y = std::clamp(y, 0, std::max(h, 0));
    View.cursorX = int16_t(x);
    View.cursorY = int16_t(y);

    // With a mouse its limits keep the pointer inside; only keys overrun.
    if (!MousePresent && (x != wantedX || y != wantedY)) Beep();
    // The pointer is never shown here but follows, so that motion is read
    // from where the cursor stands.
    MouseMoveTo(x + vp.left, y + vp.top);

    if (x == oldX && y == oldY && Cursors.cursorShown) return;
    if (!HaveImages()) return;
    if (Cursors.cursorShown) g::putimage(oldX, oldY, Cursors.cursorBackground.data(), g::COPY_PUT);

    g::moveto(x, y);
    ShowCursorPosition();

    int iw, ih;
    ImageSides(Cursors.cursorMask, &iw, &ih);
    g::getimage(x, y, x + iw, y + ih, Cursors.cursorBackground.data());
    g::putimage(x, y, Cursors.cursorMask.data(), g::AND_PUT);
    g::putimage(x, y, Cursors.cursorImage.data(), g::OR_PUT);
    Cursors.cursorShown = true;
}

void ToggleCursor() {
    if (Cursors.cursorShown) {
        if (!Cursors.cursorBackground.empty())
            g::putimage(View.cursorX, View.cursorY, Cursors.cursorBackground.data(), g::COPY_PUT);
        Cursors.cursorShown = false;
        return;
    }
    MoveCursor(View.cursorX, View.cursorY);
}

void ShowShadowCursor(const TrackPiece* p) {
    HideShadowCursor();
    if (!p) return;
    const int ax = p->x[0] - View.scrollX, bx = p->x[1] - View.scrollX;
    const int ay = p->y[0] - View.scrollY, by = p->y[1] - View.scrollY;
    const int x = std::min(ax, bx) + std::abs(ax - bx) / 2;
    const int y = RoundToInt((std::min(ay, by) + std::abs(ay - by) / 2) / View.aspect);
    // (-1, -1) says "not shown": a shadow put there could never be taken
    // away again, so a piece whose middle falls on it gets none.
    if (x == NOT_SHOWN && y == NOT_SHOWN) return;
    View.shadowX = int16_t(x);
    View.shadowY = int16_t(y);
    PutShadow();
}

void HideShadowCursor() {
    if (View.shadowX != NOT_SHOWN || View.shadowY != NOT_SHOWN) PutShadow();
    View.shadowX = NOT_SHOWN;
    View.shadowY = NOT_SHOWN;
}
