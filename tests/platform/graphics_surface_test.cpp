// Off-screen surfaces: drawing goes to the surface's window, the same
// picture whatever band the window holds, and the screen and its settings
// come back untouched.
#include <gtest/gtest.h>

#include <vector>

#include "platform/graphics.h"
#include "vga_fixture.h"

namespace g = pc::bgi;

namespace {

// A little of everything the piece drawing uses, with pieces reaching
// past the picture's edges.
void DrawScene() {
    g::setviewport(5, 5, 1199, 899, 0);
    g::setcolor(g::LIGHTGRAY);
    g::line(-20, 10, 900, 700);
    g::setlinestyle(g::DOTTED_LINE, 0, g::THICK_WIDTH);
    g::line(0, 880, 1190, 20);
    g::setlinestyle(g::SOLID_LINE, 0, g::NORM_WIDTH);
    g::arc(600, 450, 20, 300, 400);
    g::setfillstyle(g::HATCH_FILL, g::LIGHTGREEN);
    int poly[] = {100, 600, 400, 560, 450, 800, 90, 850};
    g::fillpoly(4, poly);
    g::setfillstyle(g::SOLID_FILL, g::LIGHTCYAN);
    g::fillellipse(1100, 100, 150, 90);
    g::setcolor(g::WHITE);
    g::settextstyle(g::DEFAULT_FONT, g::HORIZ_DIR, 3);
    g::outtextxy(300, 300, "Band");
    // A box cleared through a viewport of its own, as structure labels do.
    g::setviewport(395, 595, 420, 615, 1);
    g::clearviewport();
}

// The picture drawn band by band into one image.
std::vector<uint8_t> DrawnInBands(int width, int height, int rows) {
    std::vector<uint8_t> whole(size_t(width) * size_t(height));
    g::Surface s = g::MakeSurface(width, height);
    for (int top = 0; top < height; top += rows) {
        g::SetSurfaceWindow(s, 0, top, width, rows);
        g::BeginSurface(s);
        DrawScene();
        g::EndSurface();
        std::copy(s.pixels.begin(), s.pixels.end(), whole.begin() + long(top) * width);
    }
    return whole;
}

}  // namespace

using SurfaceTest = VgaScreen;

TEST_F(SurfaceTest, BandsMakeTheSamePictureAsOneWindow) {
    const int width = 1210, height = 910;
    std::vector<uint8_t> once = DrawnInBands(width, height, height);
    size_t inked = 0;
    for (uint8_t p : once) inked += p != 0;
    EXPECT_GT(inked, 20000u);
    for (int rows : {1, 7, 128, 500})
        EXPECT_EQ(DrawnInBands(width, height, rows), once) << rows << " rows a band";

    // A window that is only part of a row: the same pixels again.
    g::Surface s = g::MakeSurface(width, height);
    g::SetSurfaceWindow(s, 300, 400, 200, 100);
    g::BeginSurface(s);
    DrawScene();
    g::EndSurface();
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x)
            ASSERT_EQ(s.pixels[size_t(y) * 200 + size_t(x)], once[size_t(400 + y) * width + size_t(300 + x)])
                << x << "," << y;
}

TEST_F(SurfaceTest, TheScreenAndItsSettingsStayAsTheyWere) {
    g::setviewport(10, 10, 200, 150, 1);
    g::setcolor(g::YELLOW);
    g::setlinestyle(g::DOTTED_LINE, 0, g::NORM_WIDTH);
    g::line(0, 0, 100, 0);
    std::vector<uint8_t> screen = pc::display::Pixels;

    g::Surface s = g::MakeSurface(2000, 1500);
    g::SetSurfaceWindow(s, 0, 1400, 2000, 400);  // cut to the picture: 100 rows
    EXPECT_EQ(s.windowHeight, 100);
    EXPECT_EQ(s.pixels.size(), size_t(2000 * 100));
    g::BeginSurface(s);
    // A fresh device of the picture's size.
    EXPECT_EQ(g::getmaxx(), 1999);
    EXPECT_EQ(g::getmaxy(), 1499);
    EXPECT_EQ(g::getmaxcolor(), 15);
    g::viewporttype vp;
    g::getviewsettings(&vp);
    EXPECT_EQ(vp.right, 1999);
    g::setcolor(g::WHITE);
    g::line(0, 1450, 1999, 1450);
    EXPECT_EQ(g::getpixel(5, 1450), unsigned(g::WHITE));
    EXPECT_EQ(g::getpixel(5, 10), 0u);  // outside the window: nothing there
    g::cleardevice();
    g::line(0, 1451, 1999, 1451);
    g::EndSurface();

    EXPECT_EQ(pc::display::Pixels, screen);
    EXPECT_EQ(g::getcolor(), g::YELLOW);
    g::linesettingstype ls;
    g::getlinesettings(&ls);
    EXPECT_EQ(ls.linestyle, g::DOTTED_LINE);
    g::getviewsettings(&vp);
    EXPECT_EQ(vp.left, 10);
    EXPECT_EQ(vp.bottom, 150);
    EXPECT_EQ(g::getmaxx(), 639);
    EXPECT_EQ(s.pixels[size_t(1451 - 1400) * 2000 + 7], g::WHITE);
    EXPECT_EQ(s.pixels[size_t(1450 - 1400) * 2000 + 7], 0);  // cleared
}
