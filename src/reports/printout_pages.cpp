#include "reports/printout_pages.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "state/rounding.h"
#include "state/view.h"

namespace {

constexpr int DESIGN_SCALE = 7;  // pixels per inch of the design screen
constexpr int OVERVIEW_DOUBLE_SCALE = 2;
constexpr int OVERVIEW_QUADRUPLE_SCALE = 4;
// World units of border round the work area: a rail and its ties reach
// this far beyond a piece's points.
constexpr int BORDER_UNITS = 10;
constexpr double POINTS_PER_INCH = 72.0;
constexpr double MARGIN_INCHES = 0.5;

struct PaperInches {
    double width, height;
};
PaperInches PaperSize(Paper paper) {
    if (paper == Paper::A4) return {210.0 / 25.4, 297.0 / 25.4};
    return {8.5, 11.0};
}

int Ceil(int a, int b) { return b > 0 ? (a + b - 1) / b : 0; }

}  // namespace

bool IsPrintout(int option) { return option >= PRINTOUT_WITH_SUMMARY && option <= PRINTOUT_QUADRUPLE; }

PicturePlan PlanPicture(int option, Resolution dpi, int workWidthFt, int workDepthFt) {
    PicturePlan p{};
    p.scale = option == PRINTOUT_DOUBLE      ? OVERVIEW_DOUBLE_SCALE
              : option == PRINTOUT_QUADRUPLE ? OVERVIEW_QUADRUPLE_SCALE
                                             : DESIGN_SCALE;
    p.singleLine = p.scale != DESIGN_SCALE;
    p.dpi = dpi;
    p.aspect = double(dpi.x) / dpi.y;
    p.ratio = double(p.scale) / DESIGN_SCALE;
    // As the piece drawing rounds: to rows first, then by the ratio.
    p.areaWidth = RoundToInt(WORLD_UNITS_PER_FOOT * workWidthFt * p.ratio);
    p.areaHeight = RoundToInt(RoundToInt(WORLD_UNITS_PER_FOOT * workDepthFt / p.aspect) * p.ratio);
    p.borderX = RoundToInt(BORDER_UNITS * p.ratio);
    p.borderY = RoundToInt(BORDER_UNITS / p.aspect * p.ratio);
    p.width = p.areaWidth + 2 * p.borderX + 1;
    p.height = p.areaHeight + 2 * p.borderY + 1;
    return p;
}

std::string ScaleText(const PicturePlan& plan) {
    char text[64];
    std::snprintf(text, sizeof text, "1 in on paper = %.2f in of layout", double(plan.dpi.x) / plan.scale);
    return text;
}

PageSize MakePageSize(Paper paper, bool landscape, Resolution dpi) {
    PaperInches in = PaperSize(paper);
    if (landscape) std::swap(in.width, in.height);
    PageSize s;
    s.widthPt = in.width * POINTS_PER_INCH;
    s.heightPt = in.height * POINTS_PER_INCH;
    // The paper's own size in dots, less a hair so that a size of whole
    // dots is not cut by rounding.
    s.widthDots = int(std::floor(in.width * dpi.x + 1e-6));
    s.heightDots = int(std::floor(in.height * dpi.y + 1e-6));
    s.marginX = RoundToInt(MARGIN_INCHES * dpi.x);
    s.marginY = RoundToInt(MARGIN_INCHES * dpi.y);
    s.printableWidth = s.widthDots - 2 * s.marginX;
    s.printableHeight = s.heightDots - 2 * s.marginY;
    return s;
}

Tiling PlanTiles(const PicturePlan& plan, Paper paper) {
    Tiling best{};
    for (bool landscape : {false, true}) {
        Tiling t;
        t.page = MakePageSize(paper, landscape, plan.dpi);
        t.landscape = landscape;
        t.cols = Ceil(plan.width, t.page.printableWidth);
        t.rows = Ceil(plan.height, t.page.printableHeight);
        if (!landscape || t.rows * t.cols < best.rows * best.cols) best = t;
    }
    return best;
}

TileRect TileOf(const Tiling& t, const PicturePlan& plan, int row, int col) {
    TileRect r;
    r.left = col * t.page.printableWidth;
    r.top = row * t.page.printableHeight;
    r.width = std::min(t.page.printableWidth, plan.width - r.left);
    r.height = std::min(t.page.printableHeight, plan.height - r.top);
    return r;
}
