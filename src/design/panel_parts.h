// What the design screen's two panels draw alike: cleared strips with a
// caption, the panel's frame, and waiting without the menus' click map.
#pragma once

struct MouseArea;

// The rectangle (screen pixels, edges included) as viewport, clipping on.
void SetPanelViewport(int left, int top, int right, int bottom);
// The rectangle as viewport, cleared.
void ClearPanelArea(int left, int top, int right, int bottom);
// The rectangle cleared and the text written at its corner in the default
// font at size 1, left/top, in the current colour.
void WritePanelCaption(int left, int top, int right, int bottom, const char* text);
// The whole panel cleared, and the double frame drawn on the rectangle
// from frameTop to frameBottom.
void OpenPanelBox(int left, int top, int right, int bottom, int frameTop, int frameBottom);
// The full screen as viewport.
void SetWholeScreenViewport();

// While a panel waits, a click maps to no key of a menu's click map.
struct NoMouseArea {
    NoMouseArea();
    ~NoMouseArea();
    NoMouseArea(const NoMouseArea&) = delete;
    NoMouseArea& operator=(const NoMouseArea&) = delete;
    MouseArea* kept;
};
