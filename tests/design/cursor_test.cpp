// The design cursor and the shadow cursor on a patterned design screen:
// clamping, what a move touches, hiding and showing, the shadow's place.
#include "design/cursors.h"

#include <string>
#include <utility>
#include <vector>

#include "design/design_fixture.h"
#include "design/status_line.h"
#include "platform/mouse.h"
#include "ui/mouse_ops.h"

namespace design_test {
namespace {

struct Box {
    int left, top, right, bottom;  // screen pixels, edges included
    bool Holds(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

class CursorTest : public DesignTest {
protected:
    std::vector<uint8_t> background;

    void SetUp() override {
        DesignTest::SetUp();
        MakeCursors();
    }
    void TearDown() override {
        ResetCursorImages();
        DesignTest::TearDown();
    }

    // The images are taken from a black screen; then every pixel is given
    // a colour that differs from its neighbours', none of them black or
    // white, so that any stray write or lost pixel shows.
    void MakeCursors() {
        ResetCursorImages();
        CreateCursors();
        View.cursorX = View.cursorY = -1;
        const size_t width = size_t(pc::display::GfxWidth);
        const int spread = MaxColour > 2 ? MaxColour - 1 : 1;
        for (size_t i = 0; i < pc::display::Pixels.size(); ++i)
            pc::display::Pixels[i] =
                uint8_t(MaxColour > 2 ? 1 + (i * 7 + i / width) % size_t(spread) : i % 3 == 0);
        background = pc::display::Pixels;
        log.clear();
    }

    static std::pair<int, int> MaskSides() {
        const auto& m = Cursors.cursorMask;
        return {(m[0] | m[1] << 8) + 1, (m[2] | m[3] << 8) + 1};
    }
    // The cursor's box at an area position, on the screen.
    static Box CursorBox(int x, int y) {
        auto [w, h] = MaskSides();
        int l = x + DesignLayout.viewLeft, t = y + DesignLayout.viewTop;
        return {l, t, l + w - 1, t + h - 1};
    }
    static bool OnStatusLine(int y) {
        return y >= DesignLayout.statusY && y <= DesignLayout.statusY + DesignLayout.linePitch;
    }
    // Screen pixels that differ from `before`, the status line left out
    // (the move writes its readouts there).
    static std::vector<std::pair<int, int>> Changed(const std::vector<uint8_t>& before) {
        std::vector<std::pair<int, int>> out;
        const int w = pc::display::GfxWidth;
        for (size_t i = 0; i < before.size(); ++i)
            if (before[i] != pc::display::Pixels[i] && !OnStatusLine(int(i) / w))
                out.push_back({int(i) % w, int(i) / w});
        return out;
    }
    static int Outside(const std::vector<std::pair<int, int>>& pixels, const Box& box) {
        int n = 0;
        for (auto [x, y] : pixels) n += !box.Holds(x, y);
        return n;
    }
};

TEST_F(CursorTest, TheOuterArrowsBoxFollowsTheAspect) {
    EXPECT_EQ(MaskSides(), std::make_pair(18, 19));
    Start(CGA_ADAPTER);
    MakeCursors();
    EXPECT_EQ(MaskSides(), std::make_pair(16, 12));
}

TEST_F(CursorTest, APositionOutsideTheAreaIsPulledToItsEdgeAndBeepsOnlyWithoutAMouse) {
    struct Case {
        bool mouse;
        int x, y, wantX, wantY, beeps;
    };
    const int maxX = AreaWidth() - 1, maxY = DesignLayout.viewRows - 1;
    const Case cases[] = {
        {false, -5, 10, 0, 10, 1},          {true, -5, 10, 0, 10, 0},     {false, 100, 100, 100, 100, 0},
        {true, 100, 100, 100, 100, 0},      {false, 600, -1, maxX, 0, 1}, {true, 900, 400, maxX, maxY, 0},
        {false, maxX, maxY, maxX, maxY, 0},
    };
    for (const Case& c : cases) {
        MousePresent = 0;
        if (c.mouse) MouseReset();
        log.clear();
        MoveCursor(c.x, c.y);
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y) + (c.mouse ? " mouse" : ""));
        EXPECT_EQ(View.cursorX, c.wantX);
        EXPECT_EQ(View.cursorY, c.wantY);
        EXPECT_EQ(Beeps(), c.beeps);
        EXPECT_TRUE(Cursors.cursorShown);
        if (c.mouse) {
            int px, py;
            pc::mouse::PointerPosition(&px, &py);
            EXPECT_EQ(px, DesignLayout.viewLeft + c.wantX);
            EXPECT_EQ(py, DesignLayout.viewTop + c.wantY);
        }
    }
}

TEST_F(CursorTest, TheCursorIsDrawnOverTheLayoutAndItsReadoutWritten) {
    MoveCursor(300, 200);
    const Box box = CursorBox(300, 200);
    const auto& mask = Cursors.cursorMask;
    const auto& image = Cursors.cursorImage;
    auto [w, h] = MaskSides();
    // The image is of the inner arrow's box, which may be smaller.
    const int iw = (image[0] | image[1] << 8) + 1, ih = (image[2] | image[3] << 8) + 1;
    int red = 0, kept = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            size_t i = size_t(box.top + y) * size_t(pc::display::GfxWidth) + size_t(box.left + x);
            const uint8_t m = mask[4 + size_t(y * w + x)];
            const uint8_t c = x < iw && y < ih ? image[4 + size_t(y * iw + x)] : 0;
            // The arrow's pixels are cleared and coloured; round it the
            // layout stays visible.
            EXPECT_EQ(pc::display::Pixels[i], (background[i] & m) | c) << x << ", " << y;
            red += pc::display::Pixels[i] == g::LIGHTRED;
            kept += m == MaxColour && c == 0;
        }
    EXPECT_GT(red, 20);
    EXPECT_GT(kept, 20);
    EXPECT_EQ(Outside(Changed(background), box), 0);

    char text[24];
    FormatFeetInches(429, text, sizeof text);  // 300 units: 42.9 in.
    SetDesignTextStyle();
    EXPECT_TRUE(ShowsText(DesignLayout.xValueX, DesignLayout.statusY, text, g::getcolor()));
}

TEST_F(CursorTest, AMoveTouchesOnlyTheOldAndTheNewBox) {
    MoveCursor(100, 100);
    MoveCursor(300, 200);
    // The old place is the layout again; only the new box differs.
    EXPECT_EQ(Outside(Changed(background), CursorBox(300, 200)), 0);
    EXPECT_FALSE(Changed(background).empty());

    // At the lower-right corner the box is cut at the area's edge: the
    // frame beyond it is never drawn on, and everything comes back.
    const int maxX = AreaWidth() - 1, maxY = DesignLayout.viewRows - 1;
    MoveCursor(maxX, maxY);
    const Box area{DesignLayout.viewLeft, DesignLayout.viewTop, DesignLayout.viewRight,
                   DesignLayout.viewBottom};
    EXPECT_EQ(Outside(Changed(background), area), 0);
    MoveCursor(10, 12);
    EXPECT_EQ(Outside(Changed(background), CursorBox(10, 12)), 0);
    ToggleCursor();
    EXPECT_TRUE(Changed(background).empty());
}

TEST_F(CursorTest, MovingToWhereTheCursorIsChangesNoPixelButMovesThePointer) {
    MouseReset();
    MoveCursor(120, 80);
    const std::vector<uint8_t> shown = pc::display::Pixels;
    pc::mouse::HostMotion(5, 5);
    MoveCursor(120, 80);
    EXPECT_EQ(pc::display::Pixels, shown);
    int px, py;
    pc::mouse::PointerPosition(&px, &py);
    EXPECT_EQ(px, DesignLayout.viewLeft + 120);
    EXPECT_EQ(py, DesignLayout.viewTop + 80);
}

TEST_F(CursorTest, ToggleTwiceLeavesTheScreenAsItWasWithTheCursorShown) {
    MoveCursor(50, 60);
    const std::vector<uint8_t> shown = pc::display::Pixels;
    ToggleCursor();
    EXPECT_FALSE(Cursors.cursorShown);
    EXPECT_TRUE(Changed(background).empty());
    ToggleCursor();
    EXPECT_TRUE(Cursors.cursorShown);
    EXPECT_EQ(pc::display::Pixels, shown);
    EXPECT_EQ(View.cursorX, 50);
    EXPECT_EQ(View.cursorY, 60);
}

// The screen with the shadow image put at an area position by hand.
std::vector<uint8_t> WithShadowAt(std::vector<uint8_t> screen, int x, int y) {
    const auto& s = Cursors.shadowImage;
    int w = (s[0] | s[1] << 8) + 1, h = (s[2] | s[3] << 8) + 1;
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c) {
            size_t i = size_t(y + r + DesignLayout.viewTop) * size_t(pc::display::GfxWidth)
                       + size_t(x + c + DesignLayout.viewLeft);
            screen[i] ^= s[4 + size_t(r * w + c)];
        }
    return screen;
}

TEST_F(CursorTest, TheShadowMarksTheMiddleOfEndsZeroAndOne) {
    struct Case {
        EndAt a, b;
        int scrollX, scrollY;
        double aspect;
        int wantX, wantY;
    };
    const Case cases[] = {
        {{100, 50, 0}, {300, 90, 0}, 0, 0, 1.0, 200, 70},
        {{300, 90, 0}, {100, 50, 0}, 0, 0, 1.0, 200, 70},
        {{400, 300, 0}, {500, 200, 0}, 336, 168, 1.37, 114, 60},  // 82 / 1.37 = 59.9
        {{0, 0, 0}, {5, 3, 0}, 0, 0, 1.0, 2, 1},                  // halved before the division
    };
    for (const Case& c : cases) {
        View.scrollX = int16_t(c.scrollX), View.scrollY = int16_t(c.scrollY);
        View.aspect = c.aspect;
        TrackPiece* p = PieceTest::Put(S_STRAIGHT, {c.a, c.b});
        ShowShadowCursor(p);
        SCOPED_TRACE(std::to_string(c.wantX) + ", " + std::to_string(c.wantY));
        EXPECT_EQ(View.shadowX, c.wantX);
        EXPECT_EQ(View.shadowY, c.wantY);
        EXPECT_EQ(pc::display::Pixels, WithShadowAt(background, c.wantX, c.wantY));
        HideShadowCursor();
        EXPECT_EQ(pc::display::Pixels, background);
        // Removed twice, put once.
        HideShadowCursor();
        EXPECT_EQ(pc::display::Pixels, background);
        EXPECT_EQ(View.shadowX, -1);
        EXPECT_EQ(View.shadowY, -1);
        ClearLayout();
    }
}

TEST_F(CursorTest, ShowingTheShadowAgainTakesItFromItsOldPlace) {
    TrackPiece* first = Straight(100, 50, 300, 90, 0);
    TrackPiece* second = Straight(400, 200, 500, 220, 0);
    ShowShadowCursor(first);
    ShowShadowCursor(second);
    EXPECT_EQ(pc::display::Pixels, WithShadowAt(background, 450, 210));
    HideShadowCursor();
}

TEST_F(CursorTest, NoShadowWhereItsPlaceWouldReadAsNotShown) {
    // The middle falls on (-1, -1), the value that says no shadow is on
    // the screen: one put there could never be taken back.
    View.scrollX = 336, View.scrollY = 168;
    ShowShadowCursor(PieceTest::Put(S_STRAIGHT, {{335, 166, 0}, {335, 166, 0}}));
    EXPECT_EQ(View.shadowX, -1);
    EXPECT_EQ(View.shadowY, -1);
    EXPECT_EQ(pc::display::Pixels, background);
}

}  // namespace
}  // namespace design_test
