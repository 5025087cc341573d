// F7 to F10: scrolling the view, keeping the cursor on the current track or
// inside the visible work area.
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
#include "state/layout_edits.h"
#include "state/piece.h"
#include "state/rounding.h"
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
    if (end < 0 || end >= PieceEndCount(p) || !IsEndInView(p, end)) return false;
    SetCursorPlace(p, end);
    return true;
}

// Along the track from (p, e) until an end in view, an open end, or the
// start again. Forward, the walk does not go into a switch by its end 1;
// it never goes into a structure.
bool WalkToEndInView(TrackPiece* p, int e, bool stopAtSwitchEnd1) {
    TrackPiece* start = CurrentPiece;
    for (;;) {
        if (Found(p, e)) return true;
        TrackPiece* n = JoinedTrack(p, e);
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
    return WalkToEndInView(CurrentPiece, CurrentEnd, true)
           || WalkToEndInView(CurrentPiece, ThroughEnd(CurrentPiece, CurrentEnd), false)
           || AnyEndOfGroupInView();
}

void ShowShadowOnTrack() {
    if (View.shadowEnabled && OnTrack && CurrentPiece) ShowShadowCursor(CurrentPiece);
}

// The cursor pulled into the visible work area, and into the move box
// while a move is pending.
void PullCursorIntoView(const DesignLoop& loop) {
    int x = View.cursorX, y = View.cursorY;
    HoldInBounds(CursorLimits(loop), &x, &y);
    MoveCursor(x, y);
}

// The move box still meets the view where the cursor can stand: a box
// that only touches the view's far side, beyond the cursor's last column
// or row, leaves it no place.
bool MoveBoxInView(const DesignLoop& loop) { return !IsEmpty(CursorLimits(loop)); }

// The move's start marker drawn again after the area was cleared, when it
// lies inside the area.
void PutMarkerBack() {
    if (View.shadowX > 0 && View.shadowX < DesignAreaWidth() - 1 && View.shadowY > 0
        && View.shadowY < DesignLayout.viewRows - 1)
        PutShadow();
}

void UndoScroll(DesignLoop& loop, int key) {
    RefuseWithMessage(loop, SCROLL_LIMIT_MESSAGE);
    DrawViewGrid(OppositeScroll(key));
    DrawAllPieces();
}

}  // namespace

void ScrollView(DesignLoop& loop, int key) {
    if (CurrentPiece && PieceType(CurrentPiece) == TRACK_STRUCTURE) return;
    ToggleCursor();
    // During a move the start marker stays: the grid moves it with the view.
    if (!loop.moveMode) HideShadowCursor();
    int16_t scrollX = View.scrollX, scrollY = View.scrollY;
    DrawViewGrid(key);
    bool undone = false;
    if (loop.moveMode && (View.scrollX != scrollX || View.scrollY != scrollY) && !MoveBoxInView(loop)) {
        UndoScroll(loop, key);
        undone = true;
    }

    if (View.scrollX == scrollX && View.scrollY == scrollY) {
        // The pieces first, then the cursor and the markers on top of them:
        // drawn afterwards, rails would cut through the cursor.
        if (!undone) DrawAllPieces();
        ToggleCursor();
        if (loop.moveMode) {
            if (undone) PutMarkerBack();
        } else {
            ShowShadowOnTrack();
        }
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
        PullCursorIntoView(loop);
        if (loop.moveMode) PutMarkerBack();
        return;
    }
    if (!drawn || !KeepTrackInView()) UndoScroll(loop, key);
    CursorToCurrentEnd();
    ShowShadowOnTrack();
}
