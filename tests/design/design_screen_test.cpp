// Entering and leaving the design screen.
#include "design/cursors.h"
#include "design/design_fixture.h"
#include "design/design_screen.h"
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

}  // namespace
}  // namespace design_test
