// F7 to F10: scrolling the view, keeping the cursor on the current track or
// inside the visible work area.
#include <algorithm>

#include "design/cursors.h"
#include "design/design_commands.h"
#include "design/design_layout.h"
#include "design/message_line.h"
#include "design/view_follow.h"
#include "design/view_grid.h"
#include "pieces/layout_drawing.h"
#include "pieces/piece_ends.h"
#include "pieces/piece_links.h"
#include "pieces/piece_marks.h"
#include "platform/graphics.h"
#include "state/piece.h"
#include "state/track_def.h"
#include "state/view.h"
#include "ui/keyboard.h"

namespace {

int OppositeScroll(int key) {
    switch (key) {
    case KEY_F7: return KEY_F8;
    case KEY_F8: return KEY_F7;
    case KEY_F9: return KEY_F10;
    default: return KEY_F9;
    }
}

bool Found(TrackPiece* p, int end) {
    if (!IsEndInView(p, end)) return false;
    CurrentPiece = p;
    CurrentEnd = int16_t(end);
    return true;
}

// Along the track from (p, e) until an end in view, an open end, or the
// start again. Forward, the walk does not go into a switch by its end 1.
bool WalkToEndInView(TrackPiece* p, int e, bool stopAtSwitchEnd1) {
    TrackPiece* start = CurrentPiece;
    for (;;) {
        if (Found(p, e)) return true;
        TrackPiece* n = p->link[e];
        if (!n) return false;
        int back = LinkBackEnd(p, e);
        if (stopAtSwitchEnd1 && back == 1 && PieceType(n) == TRACK_SWITCH) return false;
        e = ThroughEnd(n, back);
        p = n;
        if (p == start) return false;
    }
}

bool AnyEndOfGroupInView() {
    ClearMarks();
    MarkConnected(CurrentPiece);
    bool found = false;
    for (TrackPiece* p = FirstPiece; p && !found; p = p->next) {
        if (!(p->keyIndex & PIECE_MARK)) continue;
        for (int i = PieceEndCount(p) - 1; i >= 0 && !found; --i) found = Found(p, i);
    }
    ClearMarks();
    return found;
}

// Some end of the current track in the view becomes the cursor's place.
bool KeepTrackInView() {
    if (IsEndInView(CurrentPiece, CurrentEnd)) return true;
    return WalkToEndInView(CurrentPiece, CurrentEnd, true) ||
           WalkToEndInView(CurrentPiece, ThroughEnd(CurrentPiece, CurrentEnd), false) || AnyEndOfGroupInView();
}

void ShowShadowOnTrack() {
    if (View.shadowEnabled && OnTrack && CurrentPiece) ShowShadowCursor(CurrentPiece);
}

// The cursor pulled into the visible work area.
void PullCursorIntoView() {
    int x = std::clamp<int>(View.cursorX, 0, std::min(CursorMaxX(), DesignAreaWidth() - 1));
    int y = std::clamp<int>(View.cursorY, 0, std::min(CursorMaxY(), DesignLayout.viewRows - 1));
    MoveCursor(x, y);
}

}  // namespace

void ScrollView(DesignLoop& loop, int key) {
    if (CurrentPiece && PieceType(CurrentPiece) == TRACK_STRUCTURE) return;
    ToggleCursor();
    HideShadowCursor();
    int16_t scrollX = View.scrollX, scrollY = View.scrollY;
    DrawViewGrid(key);

    if (View.scrollX == scrollX && View.scrollY == scrollY) {
        // The pieces first, then the cursor and the shadow on top of them:
        // drawn afterwards, rails would cut through the cursor.
        DrawAllPieces();
        ToggleCursor();
        ShowShadowOnTrack();
        ShowMessage(SCROLL_LIMIT_MESSAGE, pc::bgi::LIGHTRED);
        loop.messageShown = true;
        return;
    }
    bool drawn = true;
    if (FirstPiece) {
        drawn = RedrawLayout() != 0;
        ClearMessageLine();
    }
    if (!OnTrack || !CurrentPiece) {
        PullCursorIntoView();
        return;
    }
    if (!drawn || !KeepTrackInView()) {
        RefuseWithMessage(loop, SCROLL_LIMIT_MESSAGE);
        DrawViewGrid(OppositeScroll(key));
        DrawAllPieces();
    }
    CursorToCurrentEnd();
    ShowShadowOnTrack();
}
