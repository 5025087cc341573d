// The Track Piece Data panel: the end rows in feet, inches and tenths with
// the adapter's inch mark, one row for each end of the type, the type's
// values, and nothing at all off the design screen or without a piece.
#include <string>

#include "design/info_panels.h"
#include "design/panel_fixture.h"
#include "platform/bios.h"
#include "ui/keys.h"

namespace design_test {
namespace {

constexpr int PANEL_LEFT = 50, PANEL_RIGHT = 418, VGA_TOP = 150;
constexpr int ENDS_X = PANEL_LEFT + 96, VALUES_X = PANEL_LEFT + 16;

class PieceDataTest : public PanelTest {
protected:
    // Shows the panel for CurrentPiece and keeps what it showed.
    void Show(int top = VGA_TOP) {
        pc::script::LoadText((Snap(PANEL_LEFT, top, PANEL_RIGHT, top + 54) + "key Enter\n").c_str());
        ShowPieceData();
        EXPECT_EQ(pc::display::Pixels, background) << "the panel's pixels are put back";
    }
    // The rows of end rows written, from the top.
    static int EndRows(int top) {
        int n = 0;
        while (n < 4 && Lit(ENDS_X, top + 9 * (n + 1), PANEL_RIGHT - 8, top + 9 * (n + 1) + 7) > 0) ++n;
        return n;
    }
};

TEST_F(PieceDataTest, AStraightShowsItsEndsInFeetInchesAndTenths) {
    CurrentPiece = Straight(840, 420, 903, 420, 0);
    CurrentPiece->angle[0] = 1800;
    Show();
    OnSnapshot([] {
        EXPECT_TRUE(ShowsText(162, VGA_TOP, " Track Piece Data ", g::YELLOW));
        EXPECT_TRUE(ShowsText(66, VGA_TOP + 46, " Press any key to continue ", g::YELLOW));
        EXPECT_TRUE(ShowsText(ENDS_X, VGA_TOP + 9, "x1:10' 0.0'' y1: 5' 0.0'' 180.0\370", g::LIGHTCYAN));
        // 903 units: 1290 tenths.
        EXPECT_TRUE(ShowsText(ENDS_X, VGA_TOP + 18, "x2:10' 9.0'' y2: 5' 0.0''   0.0\370", g::LIGHTCYAN));
        EXPECT_TRUE(ShowsText(VALUES_X, VGA_TOP + 9, "STRAIGHT", g::LIGHTCYAN));
        EXPECT_TRUE(ShowsText(VALUES_X, VGA_TOP + 18, "  9.00''", g::LIGHTCYAN));
        EXPECT_EQ(EndRows(VGA_TOP), 2);
    });
}

TEST_F(PieceDataTest, OtherAdaptersMarkInchesWithTheDoubleQuote) {
    Start(EGA_ADAPTER);
    FillScreenPattern();
    background = pc::display::Pixels;
    const int top = 109;  // 150 / 1.37
    CurrentPiece = Straight(840, 420, 903, 420, 0);
    Show(top);
    OnSnapshot([&] {
        EXPECT_TRUE(ShowsText(ENDS_X, top + 9, "x1:10' 0.0\" y1: 5' 0.0\" 180.0\370", g::LIGHTCYAN));
        EXPECT_TRUE(ShowsText(VALUES_X, top + 18, "  9.00\"", g::LIGHTCYAN));
    });
}

TEST_F(PieceDataTest, EachTypeShowsItsEndsAndItsValues) {
    struct Case {
        int slot, ends;
        const char* rows[4];
    };
    const Case cases[] = {
        {S_CURVE, 2, {" CURVE", " 18.00''", " 30.0\370", nullptr}},
        {S_SWITCH, 3, {" SWITCH", " 20.00''", " 15.0\370", "  9.00''"}},
        {S_CROSSOVER, 4, {"CROSSOVER", "  6.00''", " 90.0\370", "  6.00''"}},
        {S_STRUCTURE, 4, {"STRUCTURE", "12.00''", "   x", " 6.00''"}},
        {S_UNCOUPLE, 2, {"UNCOUPLE", "  5.00''", nullptr, nullptr}},
    };
    for (const Case& c : cases) {
        // Every end somewhere, so that each row has text.
        CurrentPiece = PieceTest::Put(c.slot, {{84, 84, 0}, {168, 84, 0}, {168, 168, 0}, {84, 168, 0}});
        Show();
        OnSnapshot([&] {
            SCOPED_TRACE(c.rows[0]);
            EXPECT_EQ(EndRows(VGA_TOP), c.ends);
            for (int r = 0; r < 4; ++r)
                if (c.rows[r]) {
                    EXPECT_TRUE(ShowsText(VALUES_X, VGA_TOP + 9 * (r + 1), c.rows[r], g::LIGHTCYAN));
                }
            EXPECT_TRUE(ShowsText(ENDS_X, VGA_TOP + 9 * c.ends,
                                  (std::string("x") + char('0' + c.ends) + ": ").c_str(), g::LIGHTCYAN));
        });
        ClearLayout();
    }
}

TEST_F(PieceDataTest, ACrossoverWithoutItsExtensionShowsZeroForTheOtherLength) {
    FreeTrackDef(TrackKeys[S_CROSSOVER]);
    TrackKeys[S_CROSSOVER] = nullptr;
    Define(S_CROSSOVER, 'D', TRACK_CROSSOVER, 600, 900, -1);
    CurrentPiece = PieceTest::Put(S_CROSSOVER, {{84, 84, 0}, {168, 84, 0}, {168, 168, 0}, {84, 168, 0}});
    Show();
    OnSnapshot([] { EXPECT_TRUE(ShowsText(VALUES_X, VGA_TOP + 36, "  0.00''", g::LIGHTCYAN)); });
}

TEST_F(PieceDataTest, NothingOffTheDesignScreenOrWithoutACurrentPiece) {
    // The key waits in the buffer: the panel never read it.
    ASSERT_TRUE(pc::bios::PushKey(uint16_t(KEY_ESC)));
    ShowPieceData();  // no current piece
    CurrentPiece = Straight(840, 420, 903, 420, 0);
    ScreenMode = -1;
    ShowPieceData();
    EXPECT_FALSE(pc::bios::KeyBufferEmpty());
    EXPECT_EQ(pc::display::Pixels, background);
}

}  // namespace
}  // namespace design_test
