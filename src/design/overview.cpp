#include "design/overview.h"

#include <algorithm>

#include "design/cursors.h"
#include "design/design_layout.h"
#include "design/message_line.h"
#include "design/view_grid.h"
#include "pieces/layout_drawing.h"
#include "pieces/piece_drawing.h"
#include "platform/graphics.h"
#include "state/piece.h"
#include "state/rounding.h"
#include "state/settings.h"
#include "state/view.h"
#include "ui/keyboard.h"

namespace g = pc::bgi;

namespace {

constexpr int NEAR_SCALE = 2;  // 24 x 12 ft
constexpr int FAR_SCALE = 1;   // 48 x 24 ft
constexpr int INCHES_PER_FOOT = 12;
constexpr int OVERVIEW_DEPTH_INCHES = 24;  // feet shown down = this / viewScale
constexpr int SECTION_FT = 4;
constexpr int EDGE_GAP = 4;  // the edges stand this far beyond the work area
constexpr unsigned CGA_DOTS = 0xAAAA;

constexpr char OVERVIEW_HINT[] = "Scroll keys F7,F8,F9,F10 are active. F5 to zoom in/out. ESC to return.";

// Which part of the work area the overview shows, in feet.
struct Window {
    int x0 = 0, y0 = 0;
    bool atRight = false, atBottom = false;
    int wFt = 0, hFt = 0;  // of the last drawing
};

void DottedLines(bool cgaPattern) {
    if (cgaPattern && Settings.graphDriver == g::CGA)
        g::setlinestyle(g::USERBIT_LINE, CGA_DOTS, g::NORM_WIDTH);
    else g::setlinestyle(g::DOTTED_LINE, 0, g::NORM_WIDTH);
}
void SolidLines() { g::setlinestyle(g::SOLID_LINE, 0, g::NORM_WIDTH); }

// The first section boundary of the work area beyond a foot.
int FirstSectionAfter(int ft) { return (ft / SECTION_FT + 1) * SECTION_FT; }

void Draw(Window& w, int width, int height) {
    const int W = Settings.workWidthFt, D = Settings.workDepthFt, s = View.viewScale;
    SetDesignAreaViewport();
    g::clearviewport();
    const int pf = s * INCHES_PER_FOOT;
    const int rf = RoundToInt(s * INCHES_PER_FOOT / View.aspect);
    w.hFt = OVERVIEW_DEPTH_INCHES / s;
    w.wFt = 2 * w.hFt;
    const int rightFt = std::min(w.x0 + w.wFt, W), bottomFt = std::min(w.y0 + w.hFt, D);
    const int pw = (rightFt - w.x0) * pf, ph = (bottomFt - w.y0) * rf;
    View.scrollX = int16_t(WORLD_UNITS_PER_FOOT * w.x0);
    View.scrollY = int16_t(WORLD_UNITS_PER_FOOT * w.y0);

    // The work area's own sections, whichever foot the overview starts at.
    DottedLines(true);
    for (int f = FirstSectionAfter(w.x0); f <= rightFt; f += SECTION_FT)
        g::line((f - w.x0) * pf, 0, (f - w.x0) * pf, ph);
    DottedLines(false);
    for (int f = FirstSectionAfter(w.y0); f <= bottomFt; f += SECTION_FT)
        g::line(0, (f - w.y0) * rf, pw, (f - w.y0) * rf);

    const int e = ph + RoundToInt(EDGE_GAP / View.aspect);
    if (rightFt < W) DottedLines(true);
    else SolidLines();
    g::line(pw + EDGE_GAP, 0, pw + EDGE_GAP, e);
    if (bottomFt < D) DottedLines(false);
    else SolidLines();
    g::line(0, e, pw + EDGE_GAP, e);

    DrawTopRuler(0, width, 0, 0, RULER_CLEAR);
    DrawSideRuler(0, height, 0, 0, RULER_CLEAR);
    DrawTopRuler(0, pw, w.x0, rightFt, RULER_NO_SECTION);
    DrawSideRuler(0, ph, w.y0, bottomFt, RULER_NO_SECTION);

    ClearMessageLine();
    ShowMessage(REDRAWING_MESSAGE, g::LIGHTCYAN);
    // The pieces are cut at the work area's edges.
    const DesignScreenLayout& d = DesignLayout;
    g::setviewport(d.viewLeft, d.viewTop, d.viewLeft + pw - 2, d.viewTop + ph - 2, 1);
    SolidLines();
    for (TrackPiece* p = FirstPiece; p; p = p->next) DisplayTrackPiece(p);
    ClearMessageLine();
    ShowMessage(OVERVIEW_HINT, g::LIGHTCYAN);
    SetDesignAreaViewport();
}

// One step of the window's origin back toward 0 or on toward the far side
// of the work area (limitFt): true when it moved; a beep when it cannot.
bool StepBack(int* origin, int size, bool* atFar) {
    if (*origin == 0) {
        Beep();
        return false;
    }
    int old = *origin;
    *origin = std::max(0, *origin - size);
    *atFar = false;
    return *origin != old;
}
bool StepOn(int* origin, int size, int limitFt, bool* atFar) {
    if (*atFar || limitFt < size) {
        Beep();
        return false;
    }
    int old = *origin;
    *origin += size;
    if (*origin > limitFt - size) {
        *origin = std::max(0, limitFt - size);
        *atFar = true;
    }
    return *origin != old;
}

}  // namespace

void Overview(int width, int height) {
    const int16_t scrollX = View.scrollX, scrollY = View.scrollY;
    View.singleLine = 1;
    View.savedViewScale = View.viewScale;
    View.viewScale = NEAR_SCALE;
    View.scrollX = 0, View.scrollY = 0;
    if (Cursors.cursorShown) ToggleCursor();
    HideShadowCursor();

    Window w;
    bool redraw = true;
    for (;;) {
        if (redraw) {
            Draw(w, width, height);
            redraw = false;
        }
        const int key = WaitKey();
        SolidLines();
        if (key == KEY_ESC || key == CHAR_ESC) break;
        switch (key) {
        case KEY_F5:
            redraw = true;
            View.viewScale = uint8_t(View.viewScale == NEAR_SCALE ? FAR_SCALE : NEAR_SCALE);
            break;
        case KEY_F7: redraw = StepBack(&w.y0, w.hFt, &w.atBottom); break;
        case KEY_F8: redraw = StepOn(&w.y0, w.hFt, Settings.workDepthFt, &w.atBottom); break;
        case KEY_F9: redraw = StepBack(&w.x0, w.wFt, &w.atRight); break;
        case KEY_F10: redraw = StepOn(&w.x0, w.wFt, Settings.workWidthFt, &w.atRight); break;
        default: break;
        }
    }

    SetDesignAreaViewport();
    View.singleLine = 0;
    View.viewScale = View.savedViewScale;
    View.scrollX = scrollX, View.scrollY = scrollY;
    DrawViewGrid(GRID_FIRST_DRAWING);
    ClearMessageLine();
    if (FirstPiece) {
        ShowMessage(REDRAWING_MESSAGE, g::LIGHTCYAN);
        DrawAllPieces();
    }
    ToggleCursor();
    if (View.shadowEnabled && CurrentPiece) ShowShadowCursor(CurrentPiece);
}
