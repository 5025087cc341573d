#include "ui/graphics_scope.h"

#include "platform/heap.h"

namespace g = pc::bgi;

SavedGraphicsState::SavedGraphicsState() {
    g::getviewsettings(&viewport);
    colour = g::getcolor();
    g::getlinesettings(&lines);
    g::getfillsettings(&fill);
    g::getfillpattern(fillPattern);
    g::gettextsettings(&text);
    x = g::getx();
    y = g::gety();
}

SavedGraphicsState::~SavedGraphicsState() {
    g::setviewport(viewport.left, viewport.top, viewport.right, viewport.bottom, viewport.clip);
    g::setcolor(colour);
    g::setlinestyle(lines.linestyle, lines.upattern, lines.thickness);
    if (fill.pattern == g::USER_FILL) g::setfillpattern(fillPattern, fill.color);
    else g::setfillstyle(fill.pattern, fill.color);
    g::settextstyle(text.font, text.direction, text.charsize);
    g::settextjustify(text.horiz, text.vert);
    g::moveto(x, y);
}

namespace {

// getimage and putimage work in the viewport; the rectangle is absolute.
struct FullScreen {
    g::viewporttype vp;
    FullScreen() {
        g::getviewsettings(&vp);
        g::setviewport(0, 0, g::getmaxx(), g::getmaxy(), 1);
    }
    ~FullScreen() { g::setviewport(vp.left, vp.top, vp.right, vp.bottom, vp.clip); }
};

}  // namespace

SavedPixels::SavedPixels(int l, int t, int r, int b, uint8_t* buffer, std::size_t bufferSize)
    : left(l), top(t) {
    std::size_t size = g::imagesize(l, t, r, b);
    if (buffer && size <= bufferSize) {
        image = buffer;
    } else {
        image = static_cast<uint8_t*>(pc::heap::Allocate(size));
        owned = image != nullptr;
    }
    if (!image) return;
    FullScreen whole;
    g::getimage(l, t, r, b, image);
}

void SavedPixels::Restore() {
    if (!image) return;
    {
        FullScreen whole;
        g::putimage(left, top, image, g::COPY_PUT);
    }
    if (owned) pc::heap::Free(image);
    image = nullptr;
}

SavedPixels::~SavedPixels() { Restore(); }
