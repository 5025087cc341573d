#include "design/overview.h"

#include <fstream>
#include <string>
#include <vector>

#include "design/cursors.h"
#include "design/design_fixture.h"
#include "design/design_screen.h"
#include "platform/bios.h"
#include "platform/host.h"
#include "platform/test_files.h"

namespace design_test {
namespace {

// The whole screen as the key script's pixels command wrote it.
struct Shot {
    std::vector<std::string> rows;
    int Px(int x, int y) const { return std::stoi(rows.at(size_t(y)).substr(size_t(x), 1), nullptr, 16); }
    int At(int x, int y) const { return Px(x + DesignLayout.viewLeft, y + DesignLayout.viewTop); }
};

class OverviewTest : public DesignTest {
protected:
    void SetUp() override {
        DesignTest::SetUp();
        Settings.workWidthFt = 16, Settings.workDepthFt = 16;
        View.cursorX = 100, View.cursorY = 100;
        SetUpDesignScreen();
        log.clear();
    }
    void TearDown() override {
        ResetCursorImages();
        DesignTest::TearDown();
    }

    static std::string Dir() {
        static const std::string dir = MakeTempDir("overview");
        return dir;
    }
    // A script line that photographs the screen as shot number n.
    static std::string Snap(int n) {
        return "pixels " + Dir() + "/shot" + std::to_string(n) + ".hex 0 0 "
               + std::to_string(g::getmaxx() + 1) + " " + std::to_string(g::getmaxy() + 1) + "\n";
    }
    static Shot Read(int n) {
        Shot s;
        std::ifstream in(Dir() + "/shot" + std::to_string(n) + ".hex");
        for (std::string line; std::getline(in, line);) s.rows.push_back(line);
        return s;
    }
    static void Run(const std::string& script) {
        pc::script::LoadText(script.c_str());
        Overview(AreaWidth() - 1, DesignLayout.viewRows - 1);
    }

    // Column x of the design area lit from row `top` to `bottom`, or some of it.
    static int LitDown(const Shot& s, int x, int top, int bottom) {
        int n = 0;
        for (int y = top; y <= bottom; ++y) n += s.At(x, y) != 0;
        return n;
    }
    static int LitAcross(const Shot& s, int y, int left, int right) {
        int n = 0;
        for (int x = left; x <= right; ++x) n += s.At(x, y) != 0;
        return n;
    }
};

TEST_F(OverviewTest, KeysThatCannotMoveTheOverviewBeep) {
    struct Case {
        int widthFt, depthFt;
        const char* keys;
        int beeps;
    };
    const Case cases[] = {
        {16, 16, "key F10\n", 1},         // 16 ft across is less than the 24 shown
        {16, 16, "key F9\nkey F7\n", 2},  // already at the origin
        {16, 16, "key F8\n", 0},          // down to the last 12 ft
        {16, 16, "key F8\nkey F8\n", 1},
        {16, 16, "key F8\nkey F7\nkey F7\n", 1},
        {8, 8, "key F8\n", 1},                      // 8 ft deep: all of it is shown
        {16, 12, "key F8\nkey F8\n", 1},            // exactly 12 ft: the first step finds the end
        {16, 16, "key F5\nkey F8\nkey F10\n", 2},   // 48 x 24 ft shows it all
        {16, 16, "key F1\nkey a\nkey Enter\n", 0},  // other keys are ignored
    };
    for (const Case& c : cases) {
        Settings.workWidthFt = int16_t(c.widthFt), Settings.workDepthFt = int16_t(c.depthFt);
        log.clear();
        Run(std::string(c.keys) + "key Esc\n");
        EXPECT_EQ(Beeps(), c.beeps) << c.widthFt << " x " << c.depthFt << ": " << c.keys;
    }
}

TEST_F(OverviewTest, TheEdgesAreSolidWhereTheWorkAreaEndsAndDottedWhereItGoesOn) {
    Run(Snap(1) + "key F5\n" + Snap(3) + "key F5\nkey F8\n" + Snap(2) + "key Esc\n");
    // Scale 2 on VGA: 24 pixels a foot both ways; 12 of the 16 ft shown down.
    Shot near = Read(1);
    ASSERT_FALSE(near.rows.empty());
    EXPECT_EQ(LitDown(near, 388, 0, 292), 293) << "the right edge: all of the width is shown";
    EXPECT_EQ(LitDown(near, 390, 0, 292), 0);
    const int lower = LitAcross(near, 292, 0, 392);
    EXPECT_GT(lower, 0);
    EXPECT_LT(lower, 300) << "dotted: the area goes on below";
    for (int x : {96, 192, 288, 384}) EXPECT_GT(LitDown(near, x, 0, 288), 0) << "section line " << x;
    EXPECT_EQ(LitDown(near, 480, 0, 335), 0);
    // Down by 12 ft, held at the last 12: now the lower edge is the work area's.
    Shot down = Read(2);
    EXPECT_EQ(LitAcross(down, 292, 0, 392), 389) << "to the right edge";
    // Scale 1: 12 pixels a foot, the whole area.
    Shot far = Read(3);
    EXPECT_EQ(LitDown(far, 196, 0, 196), 197);
    EXPECT_EQ(LitAcross(far, 196, 0, 196), 197);
    EXPECT_EQ(LitDown(far, 388, 0, 335), 0);
}

// The dotted lines mark the work area's own 4-ft sections, wherever the
// overview starts: 15 ft deep, F8 shows 3 to 15 ft, and F5 then keeps that
// start at 1 pixel an inch.
TEST_F(OverviewTest, SectionLinesStandAtWholeSectionsOfTheWorkArea) {
    Settings.workDepthFt = 15;
    Run("key F8\n" + Snap(1) + "key F5\n" + Snap(2) + "key Esc\n");
    struct Case {
        int shot, rowsPerFoot, width;
    } cases[] = {{1, 24, 384}, {2, 12, 192}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rowsPerFoot);
        Shot s = Read(c.shot);
        ASSERT_FALSE(s.rows.empty());
        for (int ft : {4, 8, 12}) {
            EXPECT_GT(LitAcross(s, (ft - 3) * c.rowsPerFoot, 0, c.width - 1), c.width / 4) << ft << " ft";
            // Counted from the view's top, the line would stand a foot lower.
            EXPECT_LT(LitAcross(s, ft * c.rowsPerFoot, 0, c.width - 1), 8) << ft << " ft from the top";
        }
    }
}

TEST_F(OverviewTest, PiecesAreSingleLinesAtTheOverviewScaleUnderTheHint) {
    Straight(84 * 2, 84 * 2, 84 * 6, 84 * 2, 0);
    Run(Snap(1) + "key Esc\n");
    Shot s = Read(1);
    ASSERT_FALSE(s.rows.empty());
    // 2 ft is 48 pixels at scale 2.
    EXPECT_EQ(s.At(96, 48), g::LIGHTGRAY);
    for (int y = 40; y <= 56; ++y)
        if (y != 48) {
            EXPECT_NE(s.At(96, y), g::LIGHTGRAY) << "one line only, row " << y;
        }
    // The hint in colour 11 on the message line.
    bool hint = false;
    for (int y = DesignLayout.messageY; y < DesignLayout.help1Y; ++y)
        for (int x = 0; x < 400; ++x) hint = hint || s.Px(x, y) == g::LIGHTCYAN;
    EXPECT_TRUE(hint);
}

// The overview draws single lines without touching the settings: a save or
// a quit while it is shown stores the layout's own rails.
namespace {
int RailsAtClose = 0;
void NoteRails() { RailsAtClose = Settings.railCount; }
}  // namespace

TEST_F(OverviewTest, TheRailsOfTheSettingsStayWhileItIsShown) {
    Straight(84 * 2, 84 * 2, 84 * 6, 84 * 2, 0);
    pc::host::SetCloseHandler(NoteRails);
    Run("close\nkey Esc\n");
    pc::host::SetCloseHandler(nullptr);
    EXPECT_EQ(RailsAtClose, 3);
    EXPECT_EQ(View.singleLine, 0);
}

TEST_F(OverviewTest, LeavingPutsTheDesignViewBackAsItWas) {
    TrackPiece* a = Straight(400, 300, 600, 300, 0);
    Straight(600, 300, 800, 300, 0);
    CurrentPiece = a;
    View.scrollX = 336, View.scrollY = 168;
    View.shadowEnabled = 1;
    CreateCursors();  // on the bare screen, as start-up does
    SetUpDesignScreen();
    MoveCursor(200, 100);
    ShowShadowCursor(a);
    const DesignView before = View;
    const Patch screen = Take(0, 0, g::getmaxx(), g::getmaxy());

    // Esc as a key and as the bare character a click gives.
    for (bool bare : {false, true}) {
        SCOPED_TRACE(bare ? "character 27" : "Esc key");
        if (bare) {
            pc::bios::PushKey(0x001B);
            Overview(AreaWidth() - 1, DesignLayout.viewRows - 1);
        } else {
            Run("key F5\nkey F8\nkey Esc\n");
        }
        EXPECT_EQ(Settings.railCount, 3);
        EXPECT_EQ(View.viewScale, 7);
        EXPECT_EQ(View.scrollX, before.scrollX);
        EXPECT_EQ(View.scrollY, before.scrollY);
        EXPECT_EQ(View.cursorX, before.cursorX);
        EXPECT_EQ(View.cursorY, before.cursorY);
        EXPECT_EQ(View.shadowX, before.shadowX) << "the shadow cursor is back";
        EXPECT_EQ(View.shadowY, before.shadowY);
        EXPECT_TRUE(Cursors.cursorShown);
        EXPECT_TRUE(screen == Take(0, 0, g::getmaxx(), g::getmaxy()));
    }
}

}  // namespace
}  // namespace design_test
