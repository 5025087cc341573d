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
    // 10 x 5 ft: 840 x 420 units. Rail separation 1.38 in is 9 units.
    const AreaCase cases[] = {
        {0, 9, 0, 0, 840, 300, 8},       // on the far edge: still on the area
        {0, 9, 0, 0, 841, 300, 0},
        {138, 9, 0, 0, 831, 300, 8},
        {138, 9, 0, 0, 832, 300, 0},     // the rails would cross the edge
        {138, 9, 0, 0, 840, 300, 0},
        {0, 9, 0, 0, 300, 420, 4},
        {0, 9, 0, 0, 300, 421, 0},
        {138, 9, 0, 0, 300, 412, 0},
        {0, 9, 0, 0, -1, 100, 0},        // left of the area reads huge
        {0, 9, 0, 0, 100, -1, 0},
        {0, 9, 0, 0, 0, 0, -1},
        {0, 9, 0, 0, 588, 336, -1},      // the view's far corner is in view
        {0, 9, 0, 0, 589, 337, 8 | 4},
        {0, 7, 0, 0, 672, 100, -1},      // the wider Hercules view
        {0, 7, 0, 0, 673, 100, 8},
        {0, 9, 336, 0, 300, 100, 2},
        {0, 9, 0, 84, 100, 83, 1},
        {0, 9, 336, 84, 100, 30, 2 | 1},
    };
    Settings.workWidthFt = 10;
    Settings.workDepthFt = 5;
    for (const AreaCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "rails " << c.railSeparation << " driver " << c.driver
                                          << " scroll " << c.scrollX << "," << c.scrollY
                                          << " end " << c.x << "," << c.y);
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

}  // namespace
