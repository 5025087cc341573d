// The design screen's panels on a patterned screen: a key script that
// takes a rectangle's pixels while a panel waits, and checks of texts in
// those pixels once the panel has gone.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "design/design_fixture.h"
#include "design/panel_save_buffer.h"
#include "platform/test_files.h"

namespace design_test {

// Every pixel a colour that differs from its neighbours', neither black
// nor white, so that whatever a panel clears or leaves behind shows.
inline void FillScreenPattern() {
    const size_t width = size_t(pc::display::GfxWidth);
    const int spread = MaxColour > 2 ? MaxColour - 1 : 1;
    for (size_t i = 0; i < pc::display::Pixels.size(); ++i)
        pc::display::Pixels[i] =
            uint8_t(MaxColour > 2 ? 1 + (i * 7 + i / width) % size_t(spread) : i % 3 == 0);
}

class PanelTest : public DesignTest {
protected:
    std::vector<uint8_t> background;
    Patch snapshot{};

    void SetUp() override {
        DesignTest::SetUp();
        ReleasePanelSaveBuffer();
        FillScreenPattern();
        background = pc::display::Pixels;
    }
    void TearDown() override {
        ReleasePanelSaveBuffer();
        DesignTest::TearDown();
    }

    // The script line that writes the rectangle's pixels while the panel
    // waits.
    std::string Snap(int left, int top, int right, int bottom) {
        snapshot = {left, top, right, bottom, {}};
        return "pixels " + SnapPath() + " " + std::to_string(left) + " " + std::to_string(top) + " "
               + std::to_string(right - left + 1) + " " + std::to_string(bottom - top + 1) + "\n";
    }
    static std::string SnapPath() {
        static const std::string dir = MakeTempDir("panels");
        return dir + "/" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".hex";
    }
    // What the script took, as a patch of the screen.
    Patch Snapped() const {
        Patch p = snapshot;
        std::ifstream in(SnapPath());
        for (std::string line; std::getline(in, line);)
            for (char c : line) p.pixels.push_back(uint8_t(std::stoi(std::string(1, c), nullptr, 16)));
        std::remove(SnapPath().c_str());
        return p;
    }

    // Runs `check` with the snapped pixels on the screen in place of what
    // is there now, in the default font at size 1, left/top.
    template <class Check> void OnSnapshot(Check check) {
        Patch taken = Snapped();
        ASSERT_EQ(taken.pixels.size(),
                  size_t(snapshot.right - snapshot.left + 1) * size_t(snapshot.bottom - snapshot.top + 1));
        Patch now = Take(snapshot.left, snapshot.top, snapshot.right, snapshot.bottom);
        g::textsettingstype ts;
        g::gettextsettings(&ts);
        Put(taken);
        g::settextstyle(g::DEFAULT_FONT, g::HORIZ_DIR, 1);
        g::settextjustify(g::LEFT_TEXT, g::TOP_TEXT);
        check();
        g::settextstyle(ts.font, ts.direction, ts.charsize);
        g::settextjustify(ts.horiz, ts.vert);
        Put(now);
    }

    // The screen rows that differ from the background.
    std::vector<int> ChangedRows() const {
        std::vector<int> rows;
        const int w = pc::display::GfxWidth;
        for (int y = 0; y < pc::display::GfxHeight; ++y)
            for (int x = 0; x < w; ++x)
                if (pc::display::Pixels[size_t(y * w + x)] != background[size_t(y * w + x)]) {
                    rows.push_back(y);
                    break;
                }
        return rows;
    }
};

}  // namespace design_test
