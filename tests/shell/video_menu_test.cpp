// The video settings' logic: the scheme cycle, the marker rows, the
// graphics restart with what it derives from the driver, the selection's
// keys and mouse area.
#include "shell/video_menu.h"
#include "design/cursors.h"
#include "state/colour_set.h"
#include "ui/ui_fixture.h"

namespace {

class VideoTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Settings.graphDriver = pc::bgi::VGA;
        Settings.graphMode = pc::bgi::VGAHI;
        Settings.pixelAspectBase = 100;
        Settings.pixelAspect = 100;
        GraphicsAreaWidth = 576;
        GraphicsAreaHeight = 288;
        SelectColourSet(Settings.colourScheme);
        ResetCursorImages();
    }
    void TearDown() override {
        ResetCursorImages();
        UiTest::TearDown();
    }
    // The cursor mask's box, from its image header.
    static std::pair<int, int> MaskSize() {
        const auto& m = Cursors.cursorMask;
        if (m.size() < 4) return {0, 0};
        return {(m[0] | m[1] << 8) + 1, (m[2] | m[3] << 8) + 1};
    }
};

TEST_F(VideoTest, SchemeCycle) {
    struct Row {
        const char* from;
        const char* to;
    };
    const Row rows[] = {{"COLOR1", "COLOR2"}, {"COLOR2", "MONO"}, {"MONO", "COLOR1"}, {"MX", "COLOR1"},
                        {"", "MONO"},         {"COLOR3", "MONO"}, {"color1", "MONO"}};
    for (const Row& r : rows) {
        CopyText(Settings.colourScheme, r.from);
        NextColourScheme();
        EXPECT_STREQ(r.to, Settings.colourScheme) << "from [" << r.from << "]";
    }
}

TEST_F(VideoTest, MarkerRowsAndNames) {
    const int rows[11] = {4, 5, 6, 7, 7, 7, 3, 9, 8, 8, 10};
    for (int driver = 0; driver <= 10; ++driver)
        EXPECT_EQ(rows[driver], AdapterMarkerRow(driver)) << "driver " << driver;
    // A number the table does not know, as a damaged parameter file could
    // give: the blank row, and no name read from outside the table.
    EXPECT_EQ(3, AdapterMarkerRow(11));
    EXPECT_EQ(3, AdapterMarkerRow(-2));
    EXPECT_STREQ("", AdapterName(11));
    EXPECT_STREQ("", AdapterName(-1));
    EXPECT_STREQ("Hercules monochrome", AdapterName(7));
}

TEST_F(VideoTest, RestartTakesTheAdapterValues) {
    struct Row {
        int driver, mode;
        int aspect, areaWidth, areaHeight;
        const char* scheme;
        int maxColour;
        int maskW, maskH;
    };
    const Row rows[] = {
        {pc::bgi::CGA, 4, 240, 576, 120, "COLOR1", 1, 16, 12},
        {pc::bgi::MCGA, 5, 100, 576, 288, "COLOR1", 1, 18, 19},
        {pc::bgi::EGA, 1, 137, 576, 210, "COLOR1", 15, 18, 16},
        {pc::bgi::VGA, 2, 100, 576, 288, "COLOR1", 15, 18, 19},
        {pc::bgi::HERCMONO, 0, 155, 660, 201, "MONO", 1, 18, 14},
        {pc::bgi::PC3270, 0, 143, 576, 201, "COLOR2", 1, 18, 15},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(AdapterName(r.driver));
        CopyText(Settings.colourScheme, "COLOR2");
        ASSERT_EQ(pc::bgi::grOk, RestartGraphics(r.driver, r.mode));
        EXPECT_EQ(r.driver, Settings.graphDriver);
        EXPECT_EQ(r.mode, Settings.graphMode);
        EXPECT_EQ(100, Settings.pixelAspectBase);
        EXPECT_EQ(r.aspect, Settings.pixelAspect);
        EXPECT_EQ(r.areaWidth, GraphicsAreaWidth);
        EXPECT_EQ(r.areaHeight, GraphicsAreaHeight);
        EXPECT_STREQ(r.scheme, Settings.colourScheme);
        EXPECT_EQ(r.maxColour, MaxColour);
        EXPECT_DOUBLE_EQ(r.aspect / 100.0, View.aspect);
        EXPECT_EQ(std::make_pair(r.maskW, r.maskH), MaskSize());
        EXPECT_FALSE(Cursors.cursorShown);
        EXPECT_FALSE(pc::display::GraphicsActive) << "back in text mode";
    }
}

TEST_F(VideoTest, RestartThatChangesTheSchemeDropsTheCachedLogo) {
    ASSERT_EQ(0, DrawLogo(1, 1));
    ASSERT_NE(nullptr, LogoImage);
    ASSERT_EQ(pc::bgi::grOk, RestartGraphics(pc::bgi::EGA, pc::bgi::EGAHI));
    EXPECT_NE(nullptr, LogoImage) << "COLOR1 stays COLOR1: the logo is still good";
    ASSERT_EQ(pc::bgi::grOk, RestartGraphics(pc::bgi::HERCMONO, 0));
    EXPECT_EQ(nullptr, LogoImage) << "a colour logo must not stay in MONO menus";
}

TEST_F(VideoTest, RestartWithDetectionStoresWhatItFound) {
    pc::display::InstalledAdapter = pc::display::EGA;
    ASSERT_EQ(pc::bgi::grOk, RestartGraphics(0, 0));
    EXPECT_EQ(pc::bgi::EGA, Settings.graphDriver);
    EXPECT_EQ(pc::bgi::EGAHI, Settings.graphMode);
    EXPECT_EQ(137, Settings.pixelAspect);
}

TEST_F(VideoTest, FailedRestartAsksForDetection) {
    pc::display::InstalledAdapter = 0;
    CopyText(Settings.colourScheme, "COLOR2");
    EXPECT_EQ(pc::bgi::grNotDetected, RestartGraphics(pc::bgi::CGA, 4));
    EXPECT_EQ(0, Settings.graphDriver);
    EXPECT_EQ(0, Settings.graphMode);
    EXPECT_STREQ("COLOR2", Settings.colourScheme);
    EXPECT_EQ(100, Settings.pixelAspect);
    EXPECT_FALSE(pc::display::GraphicsActive);
    EXPECT_TRUE(Cursors.cursorMask.empty());
}

TEST_F(VideoTest, SelectionAppliesTheLastChoiceOnly) {
    MouseArea outer = {0, 0, 0, 0, "x"};
    CurrentMouseArea = &outer;
    MousePresent = 2;
    Keys({0x0534, 0x0231, 0x011B});  // 4, 1, Esc
    EXPECT_EQ(pc::bgi::grOk, SelectAdapter());
    EXPECT_EQ(pc::bgi::CGA, Settings.graphDriver);
    EXPECT_EQ(pc::bgi::CGAHI, Settings.graphMode);
    EXPECT_EQ(&outer, CurrentMouseArea) << "the caller's mouse area back";

    // The driver in use chosen again: no restart, the scheme stays.
    CopyText(Settings.colourScheme, "MONO");
    Settings.graphMode = 0;
    Keys({0x0231, 0x011B});
    EXPECT_EQ(pc::bgi::grOk, SelectAdapter());
    EXPECT_EQ(0, Settings.graphMode) << "a new mode alone is not applied";
    EXPECT_STREQ("MONO", Settings.colourScheme);
}

TEST_F(VideoTest, FailedSelectionReportsTheError) {
    pc::display::InstalledAdapter = 0;
    Keys({0x0836, 0x011B});  // 6, Esc
    EXPECT_EQ(pc::bgi::grNotDetected, SelectAdapter());
    EXPECT_EQ(0, Settings.graphDriver);
}

}  // namespace
