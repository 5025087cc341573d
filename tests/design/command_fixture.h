// The design screen's commands on a VGA design area with cursors, one
// stay's loop state, and small tracks to run them on.
#pragma once
#include <vector>

#include "design/cursors.h"
#include "design/design_commands.h"
#include "design/design_fixture.h"

namespace design_test {

class CommandTest : public DesignTest {
protected:
    DesignLoop loop{};

    void SetUp() override {
        DesignTest::SetUp();
        Settings.workWidthFt = 16;
        Settings.workDepthFt = 16;
        CreateCursors();
        View.cursorX = View.cursorY = 0;
        loop.running = true;
        log.clear();
    }
    void TearDown() override {
        ResetCursorImages();
        DesignTest::TearDown();
    }

    static void Join(TrackPiece* a, int ea, TrackPiece* b, int eb) {
        a->link[ea] = b;
        b->link[eb] = a;
    }
    // Straights of 84 units along row y, each joined to the one before:
    // piece i runs from x0 + 84 i to x0 + 84 (i + 1).
    static std::vector<TrackPiece*> Chain(int x0, int count, int y = 100) {
        std::vector<TrackPiece*> chain;
        for (int i = 0; i < count; ++i) {
            chain.push_back(Straight(x0 + 84 * i, y, x0 + 84 * (i + 1), y, 0));
            if (i) Join(chain[i - 1], 1, chain[i], 0);
        }
        return chain;
    }
    // The cursor shown on end `end` of p, as the loop leaves it.
    void OnTrackAt(TrackPiece* p, int end) {
        CurrentPiece = p;
        CurrentEnd = int16_t(end);
        OnTrack = 1;
        int x = 0, y = 0;
        WorldToView(p->x[end], p->y[end], &x, &y);
        MoveCursor(x, y);
        log.clear();
    }
    void OffTrackAt(int x, int y) {
        CurrentPiece = PreviousPiece = nullptr;
        OnTrack = 0;
        MoveCursor(x, y);
        log.clear();
    }
    static int CountPieces() {
        int n = 0;
        for (TrackPiece* p = FirstPiece; p; p = p->next) ++n;
        return n;
    }
};

}  // namespace design_test
