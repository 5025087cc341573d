// Drivers, modes, detection, start and stop, error codes, registration and
// the settings a fresh start gives.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/graphics.h"

using namespace pc::bgi;
namespace display = pc::display;

namespace {

struct GraphicsState : ::testing::Test {
    void SetUp() override {
        display::InstalledAdapter = display::VGA;
        closegraph();
        graphresult();
    }
    void TearDown() override {
        closegraph();
        display::InstalledAdapter = display::VGA;
    }
    static int Start(int driver, int mode) {
        initgraph(&driver, &mode, "");
        return graphresult();
    }
};

struct ModeCase {
    int driver, mode, width, height, colours;
};

TEST_F(GraphicsState, EveryDriverAndModeStartsWithItsSize) {
    const ModeCase cases[] = {
        {VGA, VGALO, 640, 200, 16},
        {VGA, VGAMED, 640, 350, 16},
        {VGA, VGAHI, 640, 480, 16},
        {EGA, EGALO, 640, 200, 16},
        {EGA, EGAHI, 640, 350, 16},
        {EGA64, EGA64LO, 640, 200, 16},
        {EGA64, EGA64HI, 640, 350, 4},
        {EGAMONO, EGAMONOHI, 640, 350, 2},
        {CGA, CGAC0, 320, 200, 4},
        {CGA, CGAC3, 320, 200, 4},
        {CGA, CGAHI, 640, 200, 2},
        {MCGA, MCGAC1, 320, 200, 4},
        {MCGA, MCGAMED, 640, 200, 2},
        {MCGA, MCGAHI, 640, 480, 2},
        {HERCMONO, HERCMONOHI, 720, 348, 2},
        {ATT400, ATT400C2, 320, 200, 4},
        {ATT400, ATT400MED, 640, 200, 2},
        {ATT400, ATT400HI, 640, 400, 2},
        {PC3270, PC3270HI, 720, 350, 2},
        {IBM8514, IBM8514LO, 640, 480, 256},
        {IBM8514, IBM8514HI, 1024, 768, 256},
    };
    display::InstalledAdapter = display::CGA;  // explicit starts ignore the adapter
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "driver " << c.driver << " mode " << c.mode);
        ASSERT_EQ(Start(c.driver, c.mode), grOk);
        EXPECT_EQ(getmaxx(), c.width - 1);
        EXPECT_EQ(getmaxy(), c.height - 1);
        EXPECT_EQ(getmaxcolor(), c.colours - 1);
        EXPECT_EQ(getgraphmode(), c.mode);
        EXPECT_TRUE(display::GraphicsActive);
        EXPECT_EQ(display::GraphDriver, c.driver);
        EXPECT_EQ(display::GfxWidth, c.width);
        EXPECT_EQ(display::GfxHeight, c.height);
        EXPECT_EQ(display::GfxColours, c.colours);
    }
}

TEST_F(GraphicsState, DetectionReportsTheAdapterWithItsHighestMode) {
    const ModeCase cases[] = {
        {VGA, VGAHI, 0, 0, 0},           {EGA, EGAHI, 0, 0, 0},       {EGA64, EGA64HI, 0, 0, 0},
        {EGAMONO, EGAMONOHI, 0, 0, 0},   {CGA, CGAHI, 0, 0, 0},       {MCGA, MCGAHI, 0, 0, 0},
        {HERCMONO, HERCMONOHI, 0, 0, 0}, {ATT400, ATT400HI, 0, 0, 0}, {PC3270, PC3270HI, 0, 0, 0},
        {IBM8514, IBM8514HI, 0, 0, 0},
    };
    for (const ModeCase& c : cases) {
        display::InstalledAdapter = c.driver;
        int driver = -99, mode = -99;
        detectgraph(&driver, &mode);
        EXPECT_EQ(graphresult(), grOk);
        EXPECT_EQ(driver, c.driver);
        EXPECT_EQ(mode, c.mode);
        // initgraph with DETECT starts exactly that.
        driver = DETECT;
        initgraph(&driver, &mode, "");
        EXPECT_EQ(graphresult(), grOk);
        EXPECT_EQ(driver, c.driver);
        EXPECT_EQ(getgraphmode(), c.mode);
    }
}

TEST_F(GraphicsState, NoAdapterFailsDetectionAndEveryStart) {
    display::InstalledAdapter = display::NO_ADAPTER;
    int driver = 0, mode = 0;
    detectgraph(&driver, &mode);
    EXPECT_EQ(driver, grNotDetected);
    EXPECT_EQ(graphresult(), grNotDetected);
    EXPECT_EQ(graphresult(), grOk);  // read once, then reset
    EXPECT_STREQ(grapherrormsg(grNotDetected), "Graphics hardware not detected");

    for (int d : {int(DETECT), int(VGA), int(HERCMONO)}) {
        driver = d;
        mode = 0;
        initgraph(&driver, &mode, "");
        EXPECT_EQ(graphresult(), grNotDetected);
        EXPECT_EQ(driver, grNotDetected);
        EXPECT_FALSE(display::GraphicsActive);
    }
}

TEST_F(GraphicsState, BadDriverOrModeIsRefused) {
    EXPECT_EQ(Start(VGA, 3), grInvalidMode);
    EXPECT_EQ(Start(EGAMONO, 0), grInvalidMode);
    EXPECT_EQ(Start(HERCMONO, 1), grInvalidMode);
    EXPECT_EQ(Start(11, 0), grInvalidDriver);
    EXPECT_EQ(Start(-3, 0), grInvalidDriver);
    EXPECT_FALSE(display::GraphicsActive);
    int driver = VGA, mode = -1;
    initgraph(&driver, &mode, "");
    EXPECT_EQ(driver, grInvalidMode);
}

TEST_F(GraphicsState, TextModeAndBackKeepsTheDriver) {
    ASSERT_EQ(Start(VGA, VGAHI), grOk);
    restorecrtmode();
    EXPECT_FALSE(display::GraphicsActive);
    EXPECT_EQ(getgraphmode(), VGAHI);
    putpixel(1, 1, WHITE);  // no screen to draw on: nothing happens

    setgraphmode(VGAMED);
    EXPECT_EQ(graphresult(), grOk);
    EXPECT_TRUE(display::GraphicsActive);
    EXPECT_EQ(getmaxy(), 349);
    EXPECT_EQ(display::Pixels[0], 0);  // cleared

    setgraphmode(7);
    EXPECT_EQ(graphresult(), grInvalidMode);
    EXPECT_EQ(getgraphmode(), VGAMED);

    closegraph();
    EXPECT_FALSE(display::GraphicsActive);
    setgraphmode(VGAHI);
    EXPECT_EQ(graphresult(), grNoInitGraph);
}

TEST_F(GraphicsState, StartResetsEverySetting) {
    ASSERT_EQ(Start(VGA, VGAHI), grOk);
    setviewport(10, 10, 100, 100, 0);
    setcolor(3);
    setbkcolor(BLUE);
    setlinestyle(DASHED_LINE, 0, THICK_WIDTH);
    setfillstyle(HATCH_FILL, RED);
    settextstyle(SMALL_FONT, VERT_DIR, 5);
    settextjustify(CENTER_TEXT, BOTTOM_TEXT);
    setaspectratio(123, 456);
    setwritemode(XOR_PUT);
    moveto(40, 50);

    setgraphmode(VGAHI);
    viewporttype vp;
    getviewsettings(&vp);
    EXPECT_EQ(vp.left, 0);
    EXPECT_EQ(vp.top, 0);
    EXPECT_EQ(vp.right, 639);
    EXPECT_EQ(vp.bottom, 479);
    EXPECT_EQ(vp.clip, 1);
    EXPECT_EQ(getcolor(), 15);
    EXPECT_EQ(getbkcolor(), 0);
    EXPECT_EQ(display::Palette[0], 0x000000u);
    linesettingstype ls;
    getlinesettings(&ls);
    EXPECT_EQ(ls.linestyle, SOLID_LINE);
    EXPECT_EQ(ls.thickness, NORM_WIDTH);
    fillsettingstype fs;
    getfillsettings(&fs);
    EXPECT_EQ(fs.pattern, SOLID_FILL);
    EXPECT_EQ(fs.color, 15);
    textsettingstype ts;
    gettextsettings(&ts);
    EXPECT_EQ(ts.font, DEFAULT_FONT);
    EXPECT_EQ(ts.direction, HORIZ_DIR);
    EXPECT_EQ(ts.charsize, 1);
    EXPECT_EQ(ts.horiz, LEFT_TEXT);
    EXPECT_EQ(ts.vert, TOP_TEXT);
    EXPECT_EQ(getx(), 0);
    EXPECT_EQ(gety(), 0);
    int xasp, yasp;
    getaspectratio(&xasp, &yasp);
    EXPECT_EQ(xasp, 10000);
    EXPECT_EQ(yasp, 10000);
    // Copy mode again: a line drawn twice stays.
    line(0, 0, 9, 0);
    line(0, 0, 9, 0);
    EXPECT_EQ(getpixel(5, 0), 15u);
}

TEST_F(GraphicsState, AspectRatioMakesCirclesRoundAtFourToThree) {
    struct Case {
        int driver, mode, low, high;
    };
    const Case cases[] = {{VGA, VGAHI, 10000, 10000}, {EGA, EGAHI, 7200, 7800},
                          {CGA, CGAHI, 4100, 4200},   {HERCMONO, 0, 6350, 6550},
                          {CGA, CGAC0, 8300, 8400},   {IBM8514, IBM8514HI, 10000, 10000}};
    for (const Case& c : cases) {
        ASSERT_EQ(Start(c.driver, c.mode), grOk);
        int xasp = 0, yasp = 0;
        getaspectratio(&xasp, &yasp);
        EXPECT_EQ(yasp, 10000);
        EXPECT_GE(xasp, c.low) << c.driver;
        EXPECT_LE(xasp, c.high) << c.driver;
    }
    setaspectratio(6452, 10000);
    int xasp, yasp;
    getaspectratio(&xasp, &yasp);
    EXPECT_EQ(xasp, 6452);
    EXPECT_EQ(yasp, 10000);
}

TEST_F(GraphicsState, GraphresultReportsOnceThenOk) {
    ASSERT_EQ(Start(VGA, VGAHI), grOk);
    setviewport(10, 10, 5, 5, 1);  // right before left
    EXPECT_EQ(graphresult(), grError);
    EXPECT_EQ(graphresult(), grOk);
    setlinestyle(9, 0, 1);
    EXPECT_EQ(graphresult(), grError);
    settextstyle(12, HORIZ_DIR, 1);
    EXPECT_EQ(graphresult(), grInvalidFontNum);
    EXPECT_EQ(graphresult(), grOk);
}

TEST_F(GraphicsState, EveryErrorCodeHasItsOwnText) {
    const int codes[] = {
        grOk,        grNoInitGraph, grNotDetected,    grFileNotFound,  grInvalidDriver, grNoLoadMem,
        grNoScanMem, grNoFloodMem,  grFontNotFound,   grNoFontMem,     grInvalidMode,   grError,
        grIOerror,   grInvalidFont, grInvalidFontNum, grInvalidVersion};
    std::set<std::string> texts;
    for (int c : codes) {
        ASSERT_NE(grapherrormsg(c), nullptr);
        EXPECT_GT(std::strlen(grapherrormsg(c)), 0u);
        texts.insert(grapherrormsg(c));
    }
    EXPECT_EQ(texts.size(), std::size(codes));
    EXPECT_NE(grapherrormsg(-99), nullptr);
}

TEST_F(GraphicsState, BuiltinDriversAndFontRegister) {
    const int expected[4] = {CGA, VGA, HERCMONO, PC3270};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(registerfarbgidriver(BuiltinDriver[i]), expected[i]);
    const unsigned char junk[16] = {'N', 'O', 'T', ' ', 'A', ' ', 'D', 'R', 'V'};
    EXPECT_LT(registerfarbgidriver(junk), 0);
    EXPECT_LT(registerfarbgidriver(nullptr), 0);
    graphresult();

    // Start-up copies header size + data size bytes, read from behind the
    // 0x1A that ends the text header.
    const unsigned char* font = BuiltinSmallFont();
    const unsigned char* end =
        static_cast<const unsigned char*>(std::memchr(font, 0x1A, BuiltinSmallFontSize()));
    ASSERT_NE(end, nullptr);
    unsigned headerSize = end[1] | end[2] << 8;
    unsigned dataSize = end[7] | end[8] << 8;
    EXPECT_EQ(headerSize + dataSize, BuiltinSmallFontSize());
    std::vector<unsigned char> copy(font, font + headerSize + dataSize);
    EXPECT_EQ(registerfarbgifont(copy.data(), copy.size()), SMALL_FONT);

    // Each refused without a read outside its buffer (the sanitizers see
    // to that): too short for what its header says, no end mark within the
    // buffer, the end mark as its last byte, a spoiled name.
    EXPECT_LT(registerfarbgifont(copy.data(), copy.size() - 1), 0);
    EXPECT_LT(registerfarbgifont(junk, sizeof junk), 0);
    const unsigned char markLast[4] = {'F', 'N', 'T', 0x1A};
    EXPECT_LT(registerfarbgifont(markLast, sizeof markLast), 0);
    EXPECT_LT(registerfarbgifont(nullptr, 0), 0);
    copy[size_t(end - font) + 3] ^= 0xFF;
    EXPECT_LT(registerfarbgifont(copy.data(), copy.size()), 0);
}

TEST_F(GraphicsState, ColoursAreMaskedToTheModesHighest) {
    ASSERT_EQ(Start(HERCMONO, 0), grOk);
    setcolor(15);
    EXPECT_EQ(getcolor(), 1);
    putpixel(3, 3, 14);  // even: black
    putpixel(4, 3, 15);
    EXPECT_EQ(getpixel(3, 3), 0u);
    EXPECT_EQ(getpixel(4, 3), 1u);

    ASSERT_EQ(Start(CGA, CGAC1), grOk);
    EXPECT_EQ(getmaxcolor(), 3);
    putpixel(0, 0, 14);
    EXPECT_EQ(getpixel(0, 0), 2u);
}

TEST_F(GraphicsState, BackgroundColourIsPaletteEntryZero) {
    ASSERT_EQ(Start(VGA, VGAHI), grOk);
    setbkcolor(BLUE);
    EXPECT_EQ(getbkcolor(), BLUE);
    EXPECT_EQ(display::Palette[0], display::PcColours[BLUE]);
    putpixel(0, 0, 7);
    clearviewport();
    EXPECT_EQ(getpixel(0, 0), 0u);  // cleared to index 0, which shows blue
}

}  // namespace
