// The Global Settings form with a layout in memory; the form's other edge
// cases run end to end in tests/e2e/global_settings_test.sh.
#include "shell/global_settings.h"

#include "design/cursors.h"
#include "reports/summary_fixture.h"

TEST(SectionSummary, CountsAndPlurals) {
    struct Case {
        int width, depth;
        const char *first, *second;
    } cases[] = {
        {16, 16, "      Your work area will be  4 - 4'x4' sections wide by  4 - 4'x4' sections",
         "      deep for a total of  16 sections."},
        {4, 4, "      Your work area will be  1 - 4'x4' section wide by  1 - 4'x4' section",
         "      deep for a total of   1 section."},
        {5, 4, "      Your work area will be  2 - 4'x4' sections wide by  1 - 4'x4' section",
         "      deep for a total of   2 sections."},
    };
    for (const Case& c : cases) {
        std::string first = c.first;
        first.resize(76, ' ');  // a shorter first line wipes a longer one
        EXPECT_EQ(SectionSummary(c.width, c.depth), first + "\n\r" + c.second);
    }
    EXPECT_EQ(SectionSummary(0, 8), std::string(115, ' '));
    EXPECT_EQ(SectionSummary(8, 0), std::string(115, ' '));
}

class GlobalSettingsTest : public SummaryTest {
protected:
    static void Type(const char* text) {
        for (; *text; ++text) Keys({uint8_t(*text)});
    }
};

// A layout reaching 6 ft 1 in across and 2 ft 4 in down: the form takes
// no width below 7 and no depth below 3.
TEST_F(GlobalSettingsTest, WorkAreaCannotShrinkBelowTheLayout) {
    TrackPiece* p = Put('A');
    p->x[0] = 0, p->y[0] = 10;
    p->x[1] = 6 * 84 + 7, p->y[1] = 2 * 84 + 28;
    Type("6");
    Keys({KEY_ENTER});
    Type("7");
    Keys({KEY_TAB});
    Type("2");
    Keys({KEY_ENTER, KEY_ESC});
    GlobalSettingsMenu();  // the screen still shows the last round
    EXPECT_EQ(Chars(2, 2, 51), "Work area value less than current layout max depth.");
    EXPECT_EQ(Chars(37, 5, 2), " 3");
    EXPECT_EQ(Settings.workWidthFt, 7);
    EXPECT_EQ(Settings.workDepthFt, 3);
    EXPECT_EQ(Beeps(), 2u);

    Type("6");
    Keys({KEY_ENTER, KEY_ESC});
    GlobalSettingsMenu();
    EXPECT_EQ(Chars(2, 2, 51), "Work area value less than current layout max width.");
    EXPECT_EQ(Chars(22, 5, 2), " 7");
    EXPECT_EQ(Settings.workWidthFt, 7);

    Type("16");
    Keys({KEY_TAB});
    Type("9");
    Keys({KEY_ENTER, KEY_ESC});
    GlobalSettingsMenu();
    EXPECT_EQ(Settings.workWidthFt, 16);
    EXPECT_EQ(Settings.workDepthFt, 9);
}

// The smallest size keeps the rails inside: an end 2 units above the 4-ft
// line needs a depth of 5 with 1.38 in rails (5 units from the edge),
// though its whole inches make 4 ft. The size the layout has is always
// taken, and a separation typed in the same round counts.
TEST_F(GlobalSettingsTest, TheRailsCountInTheSmallestSize) {
    struct Case {
        const char* what;
        int depthOnEntry, farY;
        const char* typed;       // the depth
        const char* separation;  // typed after it, or null
        int depth;               // as taken
        bool refused;
    } const cases[] = {
        {"an end within the rails of the edge", 8, 4 * 84 - 2, "4", nullptr, 5, true},
        {"an end at the rails' distance", 8, 4 * 84 - 5, "4", nullptr, 4, false},
        {"the layout's own size", 4, 4 * 84 - 2, "4", nullptr, 4, false},
        {"below the layout's own size", 4, 4 * 84 - 2, "3", nullptr, 5, true},
        {"wider rails typed with it", 8, 4 * 84 - 6, "4", "2.00", 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearLayout();
        log.clear();
        Settings.railSeparation = 138;
        Settings.railCount = 3;
        Settings.workDepthFt = int16_t(c.depthOnEntry);
        TrackPiece* p = Put('A', 100, 100);
        p->y[1] = int16_t(c.farY);
        Keys({KEY_TAB});
        Type(c.typed);
        if (c.separation) {
            Keys({KEY_TAB});
            Type(c.separation);
        }
        Keys({KEY_ENTER, KEY_ESC});
        GlobalSettingsMenu();
        EXPECT_EQ(Settings.workDepthFt, c.depth);
        EXPECT_EQ(Beeps(), c.refused ? 1u : 0u);
        if (c.refused) {
            EXPECT_EQ(Chars(2, 2, 51), "Work area value less than current layout max depth.");
            EXPECT_EQ(Chars(37, 5, 2), " 5");
            EXPECT_EQ(Settings.railSeparation, 138);
        }
    }
}

// A new size starts the design screen afresh only while the layout is
// empty.
TEST_F(GlobalSettingsTest, NewSizeResetsTheViewOfAnEmptyLayout) {
    struct Case {
        bool pieces;
        const char* width;
        bool reset;
    } cases[] = {{false, "9", true}, {false, "8", false}, {true, "9", false}};
    for (const Case& c : cases) {
        ClearLayout();
        if (c.pieces) Put('A');
        Settings.workWidthFt = 8;
        View.scrollX = 336, View.scrollY = 168;
        Cursors.cursorShown = true;
        Type(c.width);
        Keys({KEY_ENTER, KEY_ESC});
        GlobalSettingsMenu();
        EXPECT_EQ(Settings.workWidthFt, std::atoi(c.width));
        EXPECT_EQ(View.scrollX, c.reset ? 0 : 336) << c.width << c.pieces;
        EXPECT_EQ(View.scrollY, c.reset ? 0 : 168);
        EXPECT_EQ(Cursors.cursorShown, !c.reset);
    }
}
