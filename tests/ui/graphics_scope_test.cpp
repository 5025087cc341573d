#include <cstring>
#include <vector>

#include "platform/graphics.h"
#include "platform/heap.h"
#include "platform/vga_fixture.h"
#include "ui/graphics_scope.h"

namespace g = pc::bgi;

namespace {

struct GraphicsScope : VgaScreen {
    // Every pixel differs from its neighbours, so a stray or lost pixel shows.
    static void Pattern() {
        for (size_t i = 0; i < pc::display::Pixels.size(); ++i)
            pc::display::Pixels[i] = uint8_t((i * 7 + i / 640) % 16);
    }
    static void Scribble(int left, int top, int right, int bottom) {
        g::setviewport(0, 0, g::getmaxx(), g::getmaxy(), 1);
        g::setfillstyle(g::SOLID_FILL, g::YELLOW);
        g::bar(left, top, right, bottom);
    }
};

TEST_F(GraphicsScope, SettingsComeBackWhenTheScopeEnds) {
    const char pattern[8] = {1, 2, 4, 8, 16, 32, 64, char(0x80)};
    g::setviewport(10, 20, 300, 200, 0);
    g::setcolor(g::LIGHTRED);
    g::setlinestyle(g::USERBIT_LINE, 0xF0F0, g::THICK_WIDTH);
    g::setfillpattern(pattern, g::GREEN);
    g::settextstyle(g::SMALL_FONT, g::VERT_DIR, 6);
    g::settextjustify(g::RIGHT_TEXT, g::TOP_TEXT);
    g::moveto(33, 44);
    {
        SavedGraphicsState keep;
        const char other[8] = {};
        g::setviewport(0, 0, 99, 99, 1);
        g::setcolor(g::BLUE);
        g::setlinestyle(g::SOLID_LINE, 0, g::NORM_WIDTH);
        g::setfillpattern(other, g::WHITE);
        g::settextstyle(g::DEFAULT_FONT, g::HORIZ_DIR, 1);
        g::settextjustify(g::LEFT_TEXT, g::BOTTOM_TEXT);
        g::moveto(1, 2);
    }
    g::viewporttype vp;
    g::getviewsettings(&vp);
    EXPECT_EQ(vp.left, 10);
    EXPECT_EQ(vp.top, 20);
    EXPECT_EQ(vp.right, 300);
    EXPECT_EQ(vp.bottom, 200);
    EXPECT_EQ(vp.clip, 0);
    EXPECT_EQ(g::getcolor(), g::LIGHTRED);
    g::linesettingstype ls;
    g::getlinesettings(&ls);
    EXPECT_EQ(ls.linestyle, g::USERBIT_LINE);
    EXPECT_EQ(ls.upattern, 0xF0F0u);
    EXPECT_EQ(ls.thickness, g::THICK_WIDTH);
    g::fillsettingstype fs;
    g::getfillsettings(&fs);
    EXPECT_EQ(fs.pattern, g::USER_FILL);
    EXPECT_EQ(fs.color, g::GREEN);
    char back[8];
    g::getfillpattern(back);
    EXPECT_EQ(std::memcmp(back, pattern, 8), 0);
    g::textsettingstype ts;
    g::gettextsettings(&ts);
    EXPECT_EQ(ts.font, g::SMALL_FONT);
    EXPECT_EQ(ts.direction, g::VERT_DIR);
    EXPECT_EQ(ts.charsize, 6);
    EXPECT_EQ(ts.horiz, g::RIGHT_TEXT);
    EXPECT_EQ(ts.vert, g::TOP_TEXT);
    EXPECT_EQ(g::getx(), 33);
    EXPECT_EQ(g::gety(), 44);
}

TEST_F(GraphicsScope, PixelsOfAnAbsoluteRectangleComeBackExactly) {
    Pattern();
    const std::vector<uint8_t> before = pc::display::Pixels;
    // The rectangle is the screen's, whatever the viewport: one that is
    // offset and clipped must not shift or cut it.
    g::setviewport(200, 100, 260, 140, 1);
    {
        SavedPixels under(150, 90, 400, 300);
        ASSERT_TRUE(under.Saved());
        Scribble(150, 90, 400, 300);
        g::setviewport(200, 100, 260, 140, 1);
    }
    EXPECT_TRUE(pc::display::Pixels == before);
    g::viewporttype vp;
    g::getviewsettings(&vp);
    EXPECT_EQ(vp.left, 200);
    EXPECT_EQ(vp.right, 260);

    // Restore puts them back at once, and only once.
    {
        SavedPixels under(0, 0, 9, 9);
        Scribble(0, 0, 9, 9);
        under.Restore();
        EXPECT_TRUE(pc::display::Pixels == before);
        Scribble(0, 0, 9, 9);
    }
    EXPECT_EQ(Px(5, 5), g::YELLOW);
}

TEST_F(GraphicsScope, ARefusedAllocationSavesNothingAndPutsNothingBack) {
    Pattern();
    pc::heap::FailAllocationsAfter(0);
    {
        SavedPixels under(10, 10, 50, 50);
        EXPECT_FALSE(under.Saved());
        Scribble(10, 10, 50, 50);
    }
    EXPECT_EQ(Px(30, 30), g::YELLOW);

    // A large enough buffer of the caller's needs no heap.
    Pattern();
    const std::vector<uint8_t> before = pc::display::Pixels;
    std::vector<uint8_t> buffer(g::imagesize(10, 10, 50, 50));
    {
        SavedPixels under(10, 10, 50, 50, buffer.data(), buffer.size());
        EXPECT_TRUE(under.Saved());
        Scribble(10, 10, 50, 50);
    }
    EXPECT_TRUE(pc::display::Pixels == before);
}

}  // namespace
