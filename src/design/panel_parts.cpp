#include "design/panel_parts.h"

#include "platform/graphics.h"
#include "ui/boxes.h"
#include "ui/mouse_ops.h"

namespace g = pc::bgi;

void SetPanelViewport(int left, int top, int right, int bottom) {
    g::setviewport(left, top, right, bottom, 1);
}

void ClearPanelArea(int left, int top, int right, int bottom) {
    SetPanelViewport(left, top, right, bottom);
    g::clearviewport();
}

void WritePanelCaption(int left, int top, int right, int bottom, const char* text) {
    ClearPanelArea(left, top, right, bottom);
    g::settextstyle(g::DEFAULT_FONT, g::HORIZ_DIR, 1);
    g::settextjustify(g::LEFT_TEXT, g::TOP_TEXT);
    g::outtextxy(0, 0, text);
}

void OpenPanelBox(int left, int top, int right, int bottom, int frameTop, int frameBottom) {
    ClearPanelArea(left, top, right, bottom);
    SetPanelViewport(left, frameTop, right, frameBottom);
    DrawGraphicsFrame();
}

void SetWholeScreenViewport() { g::setviewport(0, 0, g::getmaxx(), g::getmaxy(), 1); }

NoMouseArea::NoMouseArea() : kept(CurrentMouseArea) { CurrentMouseArea = nullptr; }
NoMouseArea::~NoMouseArea() { CurrentMouseArea = kept; }
