// Entering and leaving the design screen.
#include "design/design_screen.h"
#include "design/cursors.h"
#include "design/design_fixture.h"
#include "platform/script.h"

namespace design_test {
namespace {

using DesignScreen = DesignTest;

// A work area made smaller since the last stay: the scroll position comes
// back within what scrolling could reach, in whole steps.
TEST_F(DesignScreen, TheScrollComesBackWithinASmallerWorkArea) {
    struct Case {
        int width, depth, scrollX, scrollY, toX, toY;
    } cases[] = {
        {8, 8, 1008, 1176, 336, 504},
        {4, 2, 336, 168, 0, 0},
        {16, 16, 1008, 1176, 1008, 1176},
    };
    CreateCursors();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        Settings.workWidthFt = int16_t(c.width);
        Settings.workDepthFt = int16_t(c.depth);
        View.scrollX = int16_t(c.scrollX);
        View.scrollY = int16_t(c.scrollY);
        pc::script::LoadText("key Esc\n");
        EXPECT_EQ(RunDesignScreen(), DESIGN_TO_MAIN_MENU);
        EXPECT_EQ(View.scrollX, c.toX);
        EXPECT_EQ(View.scrollY, c.toY);
    }
    ResetCursorImages();
}

// Without a mouse, a cursor that a narrower and shallower work area left
// outside it is pulled in at the entry, to where the mouse's limits would
// have taken it, without a beep.
TEST_F(DesignScreen, ACursorOutsideASmallerWorkAreaIsPulledIn) {
    CreateCursors();
    Settings.workWidthFt = 4;
    Settings.workDepthFt = 2;
    Cursors.cursorShown = true;  // as the last stay left it
    View.cursorX = 500;
    View.cursorY = 300;
    pc::script::LoadText("key Esc\n");
    EXPECT_EQ(RunDesignScreen(), DESIGN_TO_MAIN_MENU);
    EXPECT_EQ(View.cursorX, 84 * 4 - 3);
    EXPECT_EQ(View.cursorY, 84 * 2 - 3);
    EXPECT_EQ(Beeps(), 0);
    ResetCursorImages();
}

// The current end as a load leaves it, on the view's lower or right
// boundary (or, on PC 3270, below its 216 rows): the view follows at the
// entry, in scroll steps, until the whole cursor shows on the end.
TEST_F(DesignScreen, TheViewFollowsSoThatTheCursorOnTheCurrentEndShows) {
    struct Case {
        int x, y;  // x -1: on the view's right boundary, 7 ft (8 ft on Hercules)
        int scrollX, scrollY;
    } cases[] = {
        {100, 336, 0, 168},
        {-1, 100, 336, 0},
        {100, 320, 0, 168},
        {100, 100, 0, 0},
    };
    for (const Adapter& a : ALL_ADAPTERS) {
        Start(a);
        CreateCursors();
        for (const Case& c : cases) {
            const int endX = c.x < 0 ? ViewWidth() : c.x;
            SCOPED_TRACE(::testing::Message() << a.name << " end at " << endX << ", " << c.y);
            ClearLayout();
            Settings.workWidthFt = 16;
            Settings.workDepthFt = 16;
            CurrentPiece = Straight(endX, c.y, endX + 20, c.y, 0);
            CurrentEnd = 0;
            OnTrack = 1;
            View.scrollX = View.scrollY = 0;
            Cursors.cursorShown = false;
            pc::script::LoadText("key Esc\n");
            RunDesignScreen();
            EXPECT_EQ(View.scrollX, c.scrollX);
            EXPECT_EQ(View.scrollY, c.scrollY);
            int x = 0, y = 0;
            WorldToView(endX, c.y, &x, &y);
            EXPECT_EQ(View.cursorX, x);
            EXPECT_EQ(View.cursorY, y);
            EXPECT_LT(y + 18, DesignLayout.viewRows);
            EXPECT_LT(x + 18, AreaWidth());
        }
    }
    ResetCursorImages();
}

}  // namespace
}  // namespace design_test
