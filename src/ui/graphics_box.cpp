#include "ui/graphics_box.h"

#include "platform/graphics.h"
#include "ui/boxes.h"

namespace g = pc::bgi;

void UseBoxFont(int horiz, int vert) {
    g::settextstyle(g::DEFAULT_FONT, g::HORIZ_DIR, 1);
    g::settextjustify(horiz, vert);
}

int CharWidth() { return g::textwidth("H"); }
int CharHeight() { return g::textheight("H"); }

namespace {

// One axis: [low, high] moved into [0, max], then cut to it.
void Fit(int& low, int& high, int max) {
    const int size = high - low;
    if (high > max) low = max - size;
    if (low < 0) low = 0;
    high = low + size > max ? max : low + size;
}

}  // namespace

ScreenBox KeepOnScreen(ScreenBox box) {
    Fit(box.left, box.right, g::getmaxx());
    Fit(box.top, box.bottom, g::getmaxy());
    return box;
}

void OpenFramedBox(const ScreenBox& box) {
    g::setviewport(box.left, box.top, box.right, box.bottom, 1);
    g::clearviewport();
    DrawGraphicsFrame();
}
