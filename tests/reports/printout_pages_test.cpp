// The printout's geometry: the picture's size in dots at each scale and
// resolution, the pages it is tiled over and their orientation.
#include <gtest/gtest.h>

#include "reports/printout_pages.h"

TEST(PrintoutPages, PictureSizes) {
    struct Case {
        int option;
        Resolution dpi;
        int widthFt, depthFt;
        int areaWidth, areaHeight, width, height;
    } cases[] = {
        // The design scale: 84 dots a foot across; a 10-unit border round it.
        {4, {72, 72}, 16, 16, 1344, 1344, 1365, 1365},
        {3, {300, 300}, 8, 4, 672, 336, 693, 357},
        // Rows are taller than dots are wide at 120 x 72: 1344 / (5/3) rows.
        {4, {120, 72}, 16, 16, 1344, 806, 1365, 819},
        {4, {72, 120}, 2, 2, 168, 280, 189, 315},
        // The overviews: 2 and 4 dots an inch of layout.
        {5, {72, 72}, 16, 16, 384, 384, 391, 391},
        {6, {72, 72}, 16, 16, 768, 768, 781, 781},
    };
    for (const Case& c : cases) {
        PicturePlan p = PlanPicture(c.option, c.dpi, c.widthFt, c.depthFt);
        EXPECT_EQ(p.areaWidth, c.areaWidth) << c.option << " at " << c.dpi.x << "x" << c.dpi.y;
        EXPECT_EQ(p.areaHeight, c.areaHeight) << c.option << " at " << c.dpi.x << "x" << c.dpi.y;
        EXPECT_EQ(p.width, c.width) << c.option << " at " << c.dpi.x << "x" << c.dpi.y;
        EXPECT_EQ(p.height, c.height) << c.option << " at " << c.dpi.x << "x" << c.dpi.y;
    }
    EXPECT_TRUE(PlanPicture(5, {72, 72}, 8, 8).singleLine);
    EXPECT_FALSE(PlanPicture(3, {72, 72}, 8, 8).singleLine);
    EXPECT_EQ(ScaleText(PlanPicture(4, {72, 72}, 8, 8)), "1 in on paper = 10.29 in of layout");
    EXPECT_EQ(ScaleText(PlanPicture(5, {72, 72}, 8, 8)), "1 in on paper = 36.00 in of layout");
    EXPECT_EQ(ScaleText(PlanPicture(6, {300, 300}, 8, 8)), "1 in on paper = 75.00 in of layout");
}

TEST(PrintoutPages, PagesAndMarginsInWholeDots) {
    PageSize s = MakePageSize(Paper::LETTER, false, {72, 72});
    EXPECT_EQ(s.widthPt, 612);
    EXPECT_EQ(s.heightPt, 792);
    EXPECT_EQ(s.printableWidth, 540);
    EXPECT_EQ(s.printableHeight, 720);
    s = MakePageSize(Paper::LETTER, true, {120, 72});
    EXPECT_EQ(s.widthDots, 1320);
    EXPECT_EQ(s.heightDots, 612);
    EXPECT_EQ(s.marginX, 60);
    EXPECT_EQ(s.marginY, 36);
    s = MakePageSize(Paper::A4, false, {300, 300});
    EXPECT_NEAR(s.widthPt, 595.28, 0.01);
    EXPECT_NEAR(s.heightPt, 841.89, 0.01);
    EXPECT_EQ(s.widthDots, 2480);
    EXPECT_EQ(s.heightDots, 3507);
    EXPECT_EQ(s.marginX, 150);
    s = MakePageSize(Paper::LETTER, false, {75, 75});
    EXPECT_EQ(s.marginX, 38);  // half an inch, to the whole dot
}

TEST(PrintoutPages, TilesInTheOrientationThatNeedsFewerPages) {
    struct Case {
        int option;
        Resolution dpi;
        int widthFt, depthFt;
        Paper paper;
        bool landscape;
        int rows, cols;
    } cases[] = {
        {4, {72, 72}, 16, 16, Paper::LETTER, false, 2, 3},  // 6 pages either way: upright
        {4, {72, 72}, 8, 6, Paper::LETTER, true, 1, 1},     // across fits once lying down
        {4, {72, 72}, 5, 8, Paper::LETTER, false, 1, 1},    // lying down it would take two
        {4, {60, 60}, 16, 16, Paper::LETTER, false, 3, 4},
        {4, {120, 72}, 16, 16, Paper::LETTER, false, 2, 2},
        {4, {300, 300}, 16, 16, Paper::LETTER, false, 1, 1},
        {4, {300, 300}, 16, 16, Paper::A4, false, 1, 1},
        {5, {60, 60}, 16, 16, Paper::A4, false, 1, 1},
    };
    for (const Case& c : cases) {
        PicturePlan plan = PlanPicture(c.option, c.dpi, c.widthFt, c.depthFt);
        Tiling t = PlanTiles(plan, c.paper);
        std::string what = std::to_string(c.widthFt) + "x" + std::to_string(c.depthFt) + " ft at "
                           + std::to_string(c.dpi.x) + "x" + std::to_string(c.dpi.y);
        EXPECT_EQ(t.landscape, c.landscape) << what;
        EXPECT_EQ(t.rows, c.rows) << what;
        EXPECT_EQ(t.cols, c.cols) << what;
        // The tiles cover the picture exactly, in reading order.
        int covered = 0;
        for (int r = 0; r < t.rows; ++r)
            for (int col = 0; col < t.cols; ++col) {
                TileRect tile = TileOf(t, plan, r, col);
                EXPECT_GT(tile.width, 0) << what;
                EXPECT_LE(tile.width, t.page.printableWidth) << what;
                EXPECT_LE(tile.height, t.page.printableHeight) << what;
                if (col > 0) {
                    EXPECT_EQ(tile.left, TileOf(t, plan, r, col - 1).left + t.page.printableWidth);
                }
                covered += tile.width * tile.height;
            }
        EXPECT_EQ(covered, plan.width * plan.height) << what;
    }
}
