#include "design/view_follow.h"

#include "design/design_fixture.h"
#include "design/design_screen.h"

namespace design_test {
namespace {

class ViewFollow : public DesignTest {
protected:
    void SetUp() override {
        DesignTest::SetUp();
        Settings.workWidthFt = 16, Settings.workDepthFt = 16;
        Settings.railSeparation = 0;
    }
};

TEST_F(ViewFollow, AnEndOnTheViewsBoundaryIsInView) {
    View.scrollX = 336, View.scrollY = 168;
    struct Case {
        int dx, dy, inView;
    };
    const Case cases[] = {
        {0, 0, 1}, {588, 336, 1}, {589, 0, 0}, {0, 337, 0}, {-1, 10, 0}, {10, -1, 0}, {294, 168, 1},
    };
    for (const Case& c : cases) {
        TrackPiece* p = Straight(336 + c.dx, 168 + c.dy, 336 + c.dx + 50, 168 + c.dy, 0);
        EXPECT_EQ(IsEndInView(p, 0), c.inView) << c.dx << ", " << c.dy;
    }
    Start(HERCULES_ADAPTER);
    TrackPiece* p = Straight(336 + 672, 168, 336 + 673, 168, 0);
    EXPECT_EQ(IsEndInView(p, 0), 1) << "Hercules shows 8 ft";
    EXPECT_EQ(IsEndInView(p, 1), 0);
}

TEST_F(ViewFollow, ThePieceComesIntoViewDownAndAcross) {
    TrackPiece* p = Straight(900, 600, 1000, 600, 0);
    BringPieceIntoView(p);
    EXPECT_EQ(View.scrollX, 672);
    EXPECT_EQ(View.scrollY, 336);
    EXPECT_EQ(Beeps(), 0);
    // And back up and to the left.
    TrackPiece* q = Straight(100, 100, 200, 100, 0);
    BringPieceIntoView(q);
    EXPECT_EQ(View.scrollX, 0);
    EXPECT_EQ(View.scrollY, 0);
}

TEST_F(ViewFollow, TheUpperAndLeftSidesWinForAPieceLargerThanTheView) {
    // 700 units tall and 900 wide: no view holds it.
    TrackPiece* tall = Straight(500, 100, 500, 800, 2700);
    View.scrollY = 1008;
    BringPieceIntoView(tall);
    EXPECT_EQ(View.scrollY, 0) << "its upper end is shown";
    TrackPiece* wide = Straight(100, 500, 1000, 500, 0);
    View.scrollX = 1008, View.scrollY = 336;
    BringPieceIntoView(wide);
    EXPECT_EQ(View.scrollX, 0) << "its left end is shown";
    EXPECT_EQ(View.scrollY, 336);
    EXPECT_EQ(Beeps(), 0);
}

TEST_F(ViewFollow, APieceInViewOrOffTheWorkAreaMovesNothing) {
    View.scrollX = 336, View.scrollY = 168;
    const Patch screen = Take(0, 0, g::getmaxx(), g::getmaxy());
    BringPieceIntoView(Straight(400, 200, 500, 200, 0));
    BringPieceIntoView(Straight(100, 100, 84 * 16 + 10, 100, 0));
    EXPECT_EQ(View.scrollX, 336);
    EXPECT_EQ(View.scrollY, 168);
    EXPECT_TRUE(screen == Take(0, 0, g::getmaxx(), g::getmaxy()));
}

// A piece nearer the edge than the rails allow (a file brought it in) is
// followed all the same.
TEST_F(ViewFollow, APieceWithinTheRailMarginComesIntoView) {
    Settings.railSeparation = 138;  // 5 units
    View.scrollX = 672, View.scrollY = 336;
    TrackPiece* p = Straight(2, 100, 60, 100, 0);
    BringPieceIntoView(p);
    EXPECT_EQ(View.scrollX, 0);
    EXPECT_EQ(View.scrollY, 0);
}

TEST_F(ViewFollow, OnlyTheGridIsRedrawnWhenTheViewMoves) {
    Straight(100, 100, 300, 100, 0);
    TrackPiece* far = Straight(1000, 100, 1100, 100, 0);
    SetUpDesignScreen();
    ASSERT_GT(Lit(DesignLayout.viewLeft + 100, DesignLayout.viewTop + 99, DesignLayout.viewLeft + 300,
                  DesignLayout.viewTop + 101),
              0);
    BringPieceIntoView(far);
    EXPECT_EQ(View.scrollX, 672);
    // The grid of a 16-ft area at 672: one section line at 336, no edge.
    int lit =
        Lit(DesignLayout.viewLeft, DesignLayout.viewTop, DesignLayout.viewRight, DesignLayout.viewBottom);
    int line = Lit(DesignLayout.viewLeft + 336, DesignLayout.viewTop, DesignLayout.viewLeft + 336,
                   DesignLayout.viewBottom);
    EXPECT_EQ(lit, line) << "the pieces wait for the caller";
}

}  // namespace
}  // namespace design_test
