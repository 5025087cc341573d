// DisplayTrackPiece on small fixtures: what each type draws where, and
// what it leaves as it found it.
#include <cmath>

#include "pieces/drawing_fixture.h"
#include "pieces/piece_drawing.h"
#include "pieces/piece_geometry.h"
#include "platform/heap.h"

namespace drawing_test {
namespace {

using PieceDrawing = DrawingTest;

constexpr int GREY = g::LIGHTGRAY, TIE = g::BROWN, WHITE = g::WHITE;

// With 1.38 in between the outer rails, h is 5 pixels at the design scale.
TEST_F(PieceDrawing, RailsLieAtTheOffsetWithTheCentreRailOnlyForThree) {
    for (int rails : {2, 3}) {
        SCOPED_TRACE(rails);
        Settings.railCount = int16_t(rails);
        ClearLayout();
        ClearScreen();
        TrackPiece* across = Straight(100, 100, 163, 100, 0);
        TrackPiece* up = Straight(300, 200, 300, 137, 900);
        EXPECT_EQ(DisplayTrackPiece(across), 1);
        EXPECT_EQ(DisplayTrackPiece(up), 1);
        for (int x : {115, 145}) {
            EXPECT_EQ(At(x, 95), GREY);
            EXPECT_EQ(At(x, 105), GREY);
            EXPECT_EQ(At(x, 100), rails == 3 ? GREY : 0);
            for (int y : {94, 96, 104, 106}) EXPECT_EQ(At(x, y), 0) << x << "," << y;
        }
        for (int y : {185, 150}) {
            EXPECT_EQ(At(295, y), GREY);
            EXPECT_EQ(At(305, y), GREY);
            EXPECT_EQ(At(300, y), rails == 3 ? GREY : 0);
        }
    }
}

// Ties are brown thick lines 3 pixels in from each end and in the middle,
// reaching 3 pixels beyond the rails.
TEST_F(PieceDrawing, TiesAreThickAndBrownAtBothEndsAndTheMiddle) {
    TrackPiece* p = Straight(100, 100, 163, 100, 0);
    DisplayTrackPiece(p);
    for (int x : {103, 131, 160}) {
        for (int dx : {-1, 0, 1}) {
            EXPECT_EQ(At(x + dx, 92), TIE) << x + dx;
            EXPECT_EQ(At(x + dx, 108), TIE) << x + dx;
        }
        EXPECT_EQ(At(x - 2, 92), 0);
        EXPECT_EQ(At(x + 2, 92), 0);
        EXPECT_EQ(At(x, 91), 0);
        EXPECT_EQ(At(x, 109), 0);
    }
}

// A run at 3600 is a run at 0: the same pixels, ties included.
TEST_F(PieceDrawing, AStraightAt3600LooksLikeOneAt0) {
    std::vector<uint8_t> image[2];
    for (int which = 0; which < 2; ++which) {
        ClearLayout();
        ClearScreen();
        TrackPiece* p = Straight(100, 100, 163, 100, 0);
        p->angle[1] = int16_t(which == 0 ? 0 : 3600);
        DisplayTrackPiece(p);
        image[which] = pc::display::Pixels;
    }
    EXPECT_EQ(Count(TIE), 3 * 3 * 17);  // three upright ties, 3 wide, 17 high
    EXPECT_TRUE(image[0] == image[1]);
}

}  // namespace
}  // namespace drawing_test
