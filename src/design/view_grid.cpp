#include "design/view_grid.h"

#include "design/design_layout.h"
#include "design/status_line.h"
#include "platform/graphics.h"
#include "state/rounding.h"
#include "state/settings.h"
#include "state/view.h"
#include "ui/beep.h"
#include "ui/keys.h"

namespace g = pc::bgi;

namespace {

constexpr int STEP_DOWN = SCROLL_STEP_DOWN;
constexpr int STEP_ACROSS = SCROLL_STEP_ACROSS;
constexpr int SECTION_FT = 4;
constexpr int HALF_SECTION_FT = 2;
constexpr int INCHES_PER_FOOT = 12;
// Two sections across: the view starts on a section or halfway into one.
constexpr int TWO_SECTIONS = 2 * STEP_ACROSS;
constexpr int FEET_RIGHT_OF_SECTION = 3;           // of the 7 ft view
constexpr int FEET_RIGHT_OF_SECTION_HERCULES = 4;  // of the 8 ft view

constexpr unsigned INNER_LINE_PATTERN = 0x4E4E;
constexpr unsigned MIDDLE_LINE_PATTERN_CGA = 0x21F8;

struct RulersToDraw {
    bool top, side;
};

// One step of the view with the cursors kept over the same place of the
// layout. False, after a beep, at the limit; for an unknown key without one.
bool Scroll(int key, RulersToDraw* rulers) {
    const int widthUnits = WORLD_UNITS_PER_FOOT * Settings.workWidthFt;
    const int depthUnits = WORLD_UNITS_PER_FOOT * Settings.workDepthFt;
    const int rows = RoundToInt(STEP_DOWN / View.aspect);
    DesignView& v = View;
    switch (key) {
    case GRID_FIRST_DRAWING: *rulers = {true, true}; return true;
    case GRID_REDRAW: *rulers = {false, false}; return true;
    case KEY_F7:
        if (v.scrollY < STEP_DOWN) break;
        v.scrollY = int16_t(v.scrollY - STEP_DOWN);
        v.cursorY = int16_t(v.cursorY + rows);
        if (v.shadowY != -1) v.shadowY = int16_t(v.shadowY + rows);
        *rulers = {false, true};
        return true;
    case KEY_F8:
        if (v.scrollY + STEP_DOWN > depthUnits - STEP_DOWN) break;
        v.scrollY = int16_t(v.scrollY + STEP_DOWN);
        v.cursorY = int16_t(v.cursorY - rows);
        if (v.shadowY != -1) v.shadowY = int16_t(v.shadowY - rows);
        *rulers = {false, true};
        return true;
    case KEY_F9:
        if (v.scrollX < STEP_ACROSS) break;
        v.scrollX = int16_t(v.scrollX - STEP_ACROSS);
        v.cursorX = int16_t(v.cursorX + STEP_ACROSS);
        if (v.shadowX != -1) v.shadowX = int16_t(v.shadowX + STEP_ACROSS);
        *rulers = {true, false};
        return true;
    case KEY_F10:
        if (v.scrollX + STEP_ACROSS > widthUnits - STEP_ACROSS) break;
        v.scrollX = int16_t(v.scrollX + STEP_ACROSS);
        v.cursorX = int16_t(v.cursorX - STEP_ACROSS);
        if (v.shadowX != -1) v.shadowX = int16_t(v.shadowX - STEP_ACROSS);
        *rulers = {true, false};
        return true;
    default: return false;
    }
    Beep();
    return false;
}

// The lines of the grid in design-area pixels.
struct Grid {
    int lineA;         // the first section line across
    bool lineAIsEdge;  // it is the work area's right edge
    int lineB;         // the right edge further right, or -1
    bool lowerEdgeShown;
    int lowerEdgeRow;
    bool middleShown;  // the 2-ft boundary when the view starts mid-section
    int middleRow;
};

// Across: line A, perhaps line B, and the top ruler's stretches.
void PlanAcross(const RulersToDraw& rulers, int vw, Grid* grid) {
    const int W = Settings.workWidthFt, s = View.viewScale;
    const int n = View.scrollX / TWO_SECTIONS, r = View.scrollX % TWO_SECTIONS;
    if (rulers.top) DrawTopRuler(0, vw, 0, 0, RULER_CLEAR);
    const int cols = W > SECTION_FT ? SECTION_FT : W;
    const int l4 = s * cols * INCHES_PER_FOOT;
    const int leftFt = 2 * SECTION_FT * n + (r ? cols : 0);
    const int section = leftFt / SECTION_FT + 1;
    const int midFt = leftFt + cols;
    const int farFt =
        midFt
        + (Settings.graphDriver == g::HERCMONO ? FEET_RIGHT_OF_SECTION_HERCULES : FEET_RIGHT_OF_SECTION);
    if (rulers.top) DrawTopRuler(0, l4, leftFt, midFt, section);
    grid->lineA = l4;
    grid->lineAIsEdge = midFt == W;
    grid->lineB = -1;
    if (grid->lineAIsEdge) return;
    if (farFt > W) {
        grid->lineB = vw - s * (farFt - W) * INCHES_PER_FOOT;
        if (rulers.top) DrawTopRuler(l4 + 1, grid->lineB, midFt, W, section + 1);
    } else if (rulers.top) {
        DrawTopRuler(l4 + 1, vw, midFt, farFt, section + 1);
    }
}

// The row of the foot `ft` feet below the view's upper side: where the
// pieces there are drawn. (PC 3270's rows hold less than the view's 4 ft,
// so rows are not counted up from the area's lower side.)
int RowOfFoot(int ft) { return RoundToInt(View.viewScale * ft * INCHES_PER_FOOT / View.aspect); }

// Down: the lower edge, the middle line and the side ruler's stretches.
void PlanDown(const RulersToDraw& rulers, int vh, Grid* grid) {
    const int D = Settings.workDepthFt;
    const int n = View.scrollY / STEP_ACROSS, r = View.scrollY % STEP_ACROSS;
    if (rulers.side) DrawSideRuler(0, vh, 0, 0, RULER_CLEAR);
    const int section = n + 1;
    grid->lowerEdgeShown = false;
    grid->middleShown = false;
    if (r == 0) {
        const int topFt = SECTION_FT * n, botFt = topFt + SECTION_FT;
        if (botFt > D) {
            grid->lowerEdgeShown = true;
            grid->lowerEdgeRow = RowOfFoot(D - topFt);
            if (rulers.side) DrawSideRuler(0, grid->lowerEdgeRow, topFt, D, section);
        } else if (rulers.side) {
            DrawSideRuler(0, vh, topFt, botFt, section);
        }
        return;
    }
    const int topFt = SECTION_FT * n + HALF_SECTION_FT;
    const int midFt = topFt + HALF_SECTION_FT, endFt = midFt + HALF_SECTION_FT;
    // The section boundary 2 ft down.
    const int middle = RowOfFoot(HALF_SECTION_FT);
    if (rulers.side) DrawSideRuler(0, middle + 1, topFt, midFt, section);
    if (midFt == D) {
        grid->lowerEdgeShown = true;
        grid->lowerEdgeRow = RowOfFoot(D - topFt);
        return;
    }
    grid->middleShown = true;
    grid->middleRow = middle;
    if (endFt > D) {
        grid->lowerEdgeShown = true;
        grid->lowerEdgeRow = RowOfFoot(D - topFt);
        if (rulers.side) DrawSideRuler(middle + 1, grid->lowerEdgeRow, midFt, D, section + 1);
    } else if (rulers.side) {
        DrawSideRuler(middle + 2, vh, midFt, endFt, section + 1);
    }
}

void DrawGridLines(const Grid& grid, int vw, int vh) {
    const bool cga = Settings.graphDriver == g::CGA;
    const int bottom = grid.lowerEdgeShown ? grid.lowerEdgeRow : vh;
    if (grid.lineAIsEdge) g::setlinestyle(g::SOLID_LINE, 0, g::THICK_WIDTH);
    else g::setlinestyle(g::USERBIT_LINE, INNER_LINE_PATTERN, g::NORM_WIDTH);
    g::line(grid.lineA, 0, grid.lineA, bottom);
    if (grid.lineB >= 0) {
        g::setlinestyle(g::SOLID_LINE, 0, g::THICK_WIDTH);
        g::line(grid.lineB, 0, grid.lineB, bottom);
    }

    // Horizontal lines stop at the right edge when it is in the view.
    const int right = grid.lineAIsEdge ? grid.lineA : grid.lineB >= 0 ? grid.lineB : vw;
    if (grid.lowerEdgeShown) {
        g::setlinestyle(g::SOLID_LINE, 0, cga ? g::NORM_WIDTH : g::THICK_WIDTH);
        g::line(0, grid.lowerEdgeRow, right, grid.lowerEdgeRow);
    }
    if (grid.middleShown) {
        g::setlinestyle(g::USERBIT_LINE, cga ? MIDDLE_LINE_PATTERN_CGA : INNER_LINE_PATTERN, g::NORM_WIDTH);
        g::line(0, grid.middleRow, right, grid.middleRow);
    }
}

}  // namespace

void DrawViewGrid(int key) {
    RulersToDraw rulers;
    if (!Scroll(key, &rulers)) return;

    g::linesettingstype lines;
    g::getlinesettings(&lines);
    g::viewporttype vp;
    g::getviewsettings(&vp);

    const DesignScreenLayout& d = DesignLayout;
    const int vw = d.viewRight - d.viewLeft + 1, vh = d.viewRows;
    Grid grid;
    PlanAcross(rulers, vw, &grid);
    PlanDown(rulers, vh, &grid);

    SetDesignAreaViewport();
    g::clearviewport();
    DrawGridLines(grid, vw, vh);

    if (key != GRID_FIRST_DRAWING) ShowCursorPosition();
    g::setlinestyle(lines.linestyle, lines.upattern, lines.thickness);
    g::setviewport(vp.left, vp.top, vp.right, vp.bottom, vp.clip);
}
