// The key panel: its entries for every kind of definition, the half it
// lists and the swap, the mouse pick, and the screen put back exactly.
#include <cstring>
#include <string>

#include "design/info_panels.h"
#include "design/message_line.h"
#include "design/panel_fixture.h"
#include "platform/heap.h"
#include "platform/mouse.h"
#include "ui/keys.h"
#include "ui/mouse_ops.h"

namespace design_test {
namespace {

std::string Entry(char k, const TrackDef* def) {
    char out[64];
    KeyPanelEntry(k, def, out, sizeof out);
    return out;
}

TEST(KeyPanelEntry, EveryKindOfDefinitionInShortForm) {
    TrackDef ext{'c', TRACK_SWITCH, 900, 0, nullptr};
    struct Case {
        TrackDef def;
        const char* want;
    };
    const Case cases[] = {
        {{'A', TRACK_STRAIGHT, 900, 0, nullptr}, "A ST, 9.00             "},
        {{'b', TRACK_CURVE, 1800, 225, nullptr}, "b CU,18.00,22.5\370       "},
        {{'c', TRACK_SWITCH, 2000, 150, &ext}, "c SW,20.00,15.0\370, 9.00 "},
        {{'C', TRACK_SWITCH, 2000, 150, nullptr}, "C SW,20.00,15.0\370, 0.00 "},
        {{'D', TRACK_CROSSOVER, 600, 900, &ext}, "D XO, 6.00,90.0\370, 9.00 "},
        {{'d', TRACK_CROSSOVER, 9900, 1799, nullptr}, "d XO,99.00,179.9\370, 0.00 "},
        {{'E', TRACK_STRUCTURE, 1200, 650, nullptr}, "E BL,12.00 x  6.50     "},
        {{'F', TRACK_UNCOUPLE, 500, 0, nullptr}, "F UN, 5.00             "},
        {{'G', 7, 500, 0, nullptr}, "G <bad structure>      "},
        {{'g', 0, 500, 0, nullptr}, "g <bad structure>      "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Entry(c.def.key, &c.def), c.want);
        if (c.def.value2 < 1000) {
            EXPECT_EQ(std::strlen(c.want), 23u) << c.want;
        }
    }
    EXPECT_EQ(Entry('H', nullptr), "H <not defined>        ");
}

TEST(KeyPanelEntry, AnEntryNeverRunsPastItsBuffer) {
    const TrackDef wide{'W', TRACK_SWITCH, -1, -1, nullptr};  // 655.35, 6553.5
    EXPECT_EQ(Entry('W', &wide), "W SW,655.35,6553.5\370, 0.00 ");
    char out[12];
    std::memset(out, '#', sizeof out);
    KeyPanelEntry('W', &wide, out, 8);
    EXPECT_STREQ(out, "W SW,65");
    EXPECT_EQ(out[8], '#');
}

constexpr int PANEL_LEFT = 120, PANEL_RIGHT = 512, VGA_TOP = 60;

class KeyPanelTest : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        Define(26, 'a', TRACK_STRAIGHT, 900, 0, -1);
        Define(27, 'b', TRACK_CURVE, 1800, 225, -1);
        Define(39, 'n', TRACK_STRUCTURE, 1200, 650, -1);
    }
    std::string PanelSnap(int top = VGA_TOP) { return Snap(PANEL_LEFT, top, PANEL_RIGHT, top + 120); }
    // The list's row as the panel writes it (panel coordinates).
    static std::string Row(char k) {
        return Entry(k, TrackKeys[KeyToIndex(k)]) + Entry(char(k + 13), TrackKeys[KeyToIndex(char(k + 13))]);
    }
    static ::testing::AssertionResult ListRow(int top, int row, char k) {
        return ShowsText(PANEL_LEFT + 8, top + 8 + 8 * row, Row(k).c_str(), g::LIGHTCYAN);
    }
    // The screen but for the legend's line is as it was.
    void ExpectOnlyTheLegendLeft() {
        for (int y : ChangedRows())
            EXPECT_TRUE(y >= DesignLayout.messageY && y <= DesignLayout.messageY + DesignLayout.linePitch)
                << "row " << y << " changed";
    }
};

TEST_F(KeyPanelTest, BrowsingListsTheLowerHalfAndEscPutsTheScreenBack) {
    ClearMessageLine();  // as the command loop leaves it
    background = pc::display::Pixels;
    View.keyListLower = 1;
    pc::script::LoadText((PanelSnap() + "type q\nkey F2\nkey Esc\n").c_str());
    EXPECT_EQ(ShowKeyPanel(0), KEY_ESC);
    OnSnapshot([] {
        EXPECT_TRUE(ShowsText(296, VGA_TOP, " Keys ", g::YELLOW));
        EXPECT_TRUE(ShowsText(136, VGA_TOP + 112, " ESC to exit, F1 to swap  ", g::YELLOW));
        EXPECT_TRUE(ListRow(VGA_TOP, 0, 'a'));
        EXPECT_TRUE(ListRow(VGA_TOP, 1, 'b'));
        EXPECT_TRUE(ListRow(VGA_TOP, 12, 'm'));
    });
    EXPECT_EQ(View.keyListLower, 1);
    ExpectOnlyTheLegendLeft();
    SetDesignTextStyle();
    EXPECT_TRUE(ShowsText(0, DesignLayout.messageY, "Legend: ", g::YELLOW));
    // Its start: with this label font the whole legend is wider than the
    // screen.
    EXPECT_TRUE(
        ShowsText(g::textwidth("Legend: "), DesignLayout.messageY, "ST=Straight, CU=Curve,", g::LIGHTCYAN));
    // The settings come back: the design area is the viewport again.
    g::viewporttype vp;
    g::getviewsettings(&vp);
    EXPECT_EQ(vp.left, DesignLayout.viewLeft);
    EXPECT_EQ(vp.bottom, DesignLayout.viewBottom);
}

TEST_F(KeyPanelTest, F1SwapsTheHalfAndTheSwapStays) {
    View.keyListLower = 1;
    pc::script::LoadText(("key F1\n" + PanelSnap() + "key Esc\n").c_str());
    EXPECT_EQ(ShowKeyPanel(0), KEY_ESC);
    OnSnapshot([] {
        EXPECT_TRUE(ListRow(VGA_TOP, 0, 'A'));
        EXPECT_TRUE(ListRow(VGA_TOP, 4, 'E'));
    });
    EXPECT_EQ(View.keyListLower, 0);
    ExpectOnlyTheLegendLeft();

    // The next panel opens on the half that is now chosen.
    pc::script::LoadText((PanelSnap() + "key F1\nkey F1\nkey Esc\n").c_str());
    ShowKeyPanel(0);
    OnSnapshot([] { EXPECT_TRUE(ListRow(VGA_TOP, 3, 'D')); });
    EXPECT_EQ(View.keyListLower, 0);
}

TEST_F(KeyPanelTest, TheMousePicksTheKeyUnderTheClick) {
    MouseReset();
    struct Case {
        int lower, x, y;
        int want;
    };
    const Case cases[] = {
        {1, 130, 68, 'a'},                       // first row, left column
        {1, 310, 92, 'q'},                       // fourth row, right column
        {0, 310, 92, 'Q'},  {1, 503, 167, 'z'},  // last row, right column
        {1, 130, 172, '{'},                      // the footer's line names no key, in either column
        {1, 400, 172, '{'}, {0, 900, 900, '['},  // held inside the list by the limits
    };
    for (const Case& c : cases) {
        View.keyListLower = int16_t(c.lower);
        pc::script::LoadText(
            ("click left " + std::to_string(c.x) + " " + std::to_string(c.y) + "\n").c_str());
        EXPECT_EQ(ShowKeyPanel(1), c.want) << c.x << ", " << c.y;
        EXPECT_FALSE(pc::mouse::PointerVisible());
    }
    ExpectOnlyTheLegendLeft();
}

TEST_F(KeyPanelTest, MouseSelectTakesTypedLettersAndEscAndSwapsWithTheRightButton) {
    MouseReset();
    View.keyListLower = 1;
    pc::script::LoadText(("click right\n" + PanelSnap() + "key F5\ntype 1\nclick left 130 68\n").c_str());
    EXPECT_EQ(ShowKeyPanel(1), 'A');
    EXPECT_EQ(View.keyListLower, 0);
    OnSnapshot([] {
        EXPECT_TRUE(ShowsText(136, VGA_TOP + 112, " L/Select R/Swap ESC/Exit ", g::YELLOW));
        EXPECT_TRUE(ListRow(VGA_TOP, 0, 'A'));
    });
    EXPECT_FALSE(pc::mouse::PointerVisible());

    pc::script::LoadText("type x\n");
    EXPECT_EQ(ShowKeyPanel(1), 'x');
    pc::script::LoadText("key Esc\n");
    EXPECT_EQ(ShowKeyPanel(1), CHAR_ESC);
    ExpectOnlyTheLegendLeft();
}

TEST_F(KeyPanelTest, OnCgaThePanelStandsHigher) {
    Start(CGA_ADAPTER);
    FillScreenPattern();
    background = pc::display::Pixels;
    const int top = 25;  // 60 / 2.4
    View.keyListLower = 0;
    pc::script::LoadText((PanelSnap(top) + "key Esc\n").c_str());
    ShowKeyPanel(0);
    OnSnapshot([&] {
        EXPECT_TRUE(ShowsText(296, top, " Keys ", 1));
        EXPECT_TRUE(ShowsText(PANEL_LEFT + 8, top + 8, Row('A').c_str(), 1));
    });
    ExpectOnlyTheLegendLeft();
}

TEST_F(KeyPanelTest, WithoutMemoryForItsBufferThereIsNoPanel) {
    pc::heap::FailAllocationsAfter(0);
    pc::script::LoadText((Snap(50, 150, 482, 186) + "key Enter\nkey Esc\n").c_str());
    EXPECT_EQ(ShowKeyPanel(0), 0);
    OnSnapshot([] { EXPECT_TRUE(ShowsText(66, 159, "Not enough memory to show the panel.", g::LIGHTCYAN)); });
    EXPECT_TRUE(ChangedRows().empty()) << "not even the legend";
    pc::heap::AllowAllocations();
}

}  // namespace
}  // namespace design_test
