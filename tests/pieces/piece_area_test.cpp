#include "pieces/piece_area.h"
#include "pieces/piece_fixture.h"

namespace {

using PieceArea = PieceTest;

struct AreaCase {
    int railSeparation, driver, scrollX, scrollY;
    int x, y;  // the far end; the near end stays at (10, 10) past the scroll
    int result;
};

TEST_F(PieceArea, EdgesOfTheWorkAreaAndOfTheView) {
    // 10 x 5 ft: 840 x 420 units. Every end keeps half the rail separation
    // from each edge, rounded up: 1.38 in is 4.83 units, so 5; .08 in is 1.
    const AreaCase cases[] = {
        {0, 9, 0, 0, 840, 300, 8},  // on the far edge: still on the area
        {0, 9, 0, 0, 841, 300, 0},     {138, 9, 0, 0, 835, 300, 8},
        {138, 9, 0, 0, 836, 300, 0},  // the rails would cross the edge
        {138, 9, 0, 0, 840, 300, 0},   {8, 9, 0, 0, 839, 300, 8},
        {8, 9, 0, 0, 840, 300, 0},  // any separation keeps the edge itself
        {0, 9, 0, 0, 300, 420, 4},     {0, 9, 0, 0, 300, 421, 0},
        {138, 9, 0, 0, 300, 415, 4},   {138, 9, 0, 0, 300, 416, 0},
        {138, 9, 0, 0, 5, 5, -1},  // the near edges keep the margin too
        {138, 9, 0, 0, 4, 100, 0},     {138, 9, 0, 0, 100, 4, 0},
        {0, 9, 0, 0, -1, 100, 0},  // left of the area reads huge
        {0, 9, 0, 0, 100, -1, 0},      {0, 9, 0, 0, 0, 0, -1},
        {0, 9, 0, 0, 588, 336, -1},                                 // the view's far corner is in view
        {0, 9, 0, 0, 589, 337, 8 | 4}, {0, 7, 0, 0, 672, 100, -1},  // the wider Hercules view
        {0, 7, 0, 0, 673, 100, 8},     {0, 9, 336, 0, 300, 100, 2},
        {0, 9, 0, 84, 100, 83, 1},     {0, 9, 336, 84, 100, 30, 2 | 1},
    };
    Settings.workWidthFt = 10;
    Settings.workDepthFt = 5;
    for (const AreaCase& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "rails " << c.railSeparation << " driver " << c.driver << " scroll " << c.scrollX
                     << "," << c.scrollY << " end " << c.x << "," << c.y);
        ClearLayout();
        Settings.railSeparation = int16_t(c.railSeparation);
        Settings.graphDriver = int16_t(c.driver);
        View.scrollX = int16_t(c.scrollX);
        View.scrollY = int16_t(c.scrollY);
        TrackPiece* p = Straight(c.scrollX + 10, c.scrollY + 10, c.x, c.y, 0);
        EXPECT_EQ(PieceInWorkArea(p), c.result);
    }
}

// Only the ends count: the drawing point of a switch and the corners of a
// structure.
TEST_F(PieceArea, OnlyEndsAreTested) {
    TrackPiece* sw = Put(S_SWITCH, {{10, 10, 1800}, {100, 20, 150}, {100, 10, 0}, {-1, -1, 1}});
    EXPECT_EQ(PieceInWorkArea(sw), -1);
    TrackPiece* box = Put(S_STRUCTURE, {{10, 10, 0}, {100, 10, 0}, {100, 60, 0}, {10, -5, 0}});
    EXPECT_EQ(PieceInWorkArea(box), 0);
}

// The rule's margin and the shortest side that holds a coordinate agree:
// the side found holds it, one foot less does not.
TEST_F(PieceArea, MarginAndShortestSide) {
    struct Case {
        int separation, margin;
    } const margins[] = {
        {0, 0}, {8, 1}, {14, 1}, {15, 1}, {72, 3}, {100, 4}, {120, 5}, {138, 5}, {900, 32},
    };
    for (const Case& c : margins) {
        EXPECT_EQ(RailMargin(c.separation), c.margin) << c.separation;
        for (int at = 0; at <= 84 * 16 + 40; at++) {
            const int side = SideHolding(at, c.margin);
            ASSERT_TRUE(at < c.margin || OnWorkAreaSide(at, side, c.margin)) << at << " " << c.margin;
            ASSERT_TRUE(side == 0 || !OnWorkAreaSide(at, side - 1, c.margin)) << at << " " << c.margin;
        }
    }
    Settings.railSeparation = 138;
    EXPECT_EQ(WorkAreaMargin(), 5);
    EXPECT_EQ(SideHolding(-1, 0), (65535 + 83) / 84);  // read unsigned
}

// The view follows a piece within the margin (a file may bring one in)
// as any other; only an end off the work area itself gives 0.
TEST_F(PieceArea, ViewFlagsIgnoreTheMargin) {
    Settings.workWidthFt = 10;
    Settings.workDepthFt = 5;
    Settings.railSeparation = 138;
    TrackPiece* band = Straight(2, 10, 838, 10, 0);
    EXPECT_EQ(PieceInWorkArea(band), 0);
    EXPECT_EQ(PieceViewFlags(band), 8);
    TrackPiece* off = Straight(100, 10, 841, 10, 0);
    EXPECT_EQ(PieceViewFlags(off), 0);
}

}  // namespace
