// Walking the track: Tab, Shift-Tab, Up and Down on it, and Alt-F, which
// goes on the track at the piece nearest the cursor.
#include <cstdlib>

#include "design/cursors.h"
#include "design/design_commands.h"
#include "design/message_line.h"
#include "design/view_follow.h"
#include "design/view_grid.h"
#include "pieces/piece_area.h"
#include "pieces/piece_ends.h"
#include "pieces/piece_links.h"
#include "platform/sound.h"
#include "state/layout_edits.h"
#include "state/piece.h"
#include "state/rounding.h"
#include "state/track_def.h"
#include "state/view.h"
#include "ui/keyboard.h"

namespace {

constexpr unsigned FOUND_PAUSE_MS = 50;  // between Alt-F's two beeps
constexpr long FARTHEST = 9000000;

// The cursor enters p through end e and goes on to the end it leads to.
void StepAlongTrack(TrackPiece* p, int e) {
    SetCursorPlace(p, ThroughEnd(p, e));
    HideShadowCursor();
    ToggleCursor();
    if (!IsEndInView(CurrentPiece, CurrentEnd)) {
        BringPieceIntoView(CurrentPiece);
        RedrawLayout();
    }
    CursorToCurrentEnd();
    if (View.shadowEnabled) ShowShadowCursor(CurrentPiece);
}

bool WalkableOnTrack() { return OnTrack && CurrentPiece && PieceType(CurrentPiece) != TRACK_STRUCTURE; }

// Up and Down on a switch or a crossover: its ends one by one, downward.
void PreviousEnd() {
    int type = PieceType(CurrentPiece);
    if (type != TRACK_SWITCH && type != TRACK_CROSSOVER) return;
    SetCurrentEnd((CurrentEnd != 0 ? CurrentEnd : PieceEndCount(CurrentPiece)) - 1);
    HideShadowCursor();
    ToggleCursor();
    if (PieceInWorkArea(CurrentPiece) != -1) {
        BringPieceIntoView(CurrentPiece);
        RedrawLayout();
    }
    CursorToCurrentEnd();
}

}  // namespace

void WalkForward(DesignLoop&, int) {
    if (!WalkableOnTrack()) return;
    // A link into a structure (a damaged file's) leads nowhere.
    TrackPiece* next = JoinedTrack(CurrentPiece, CurrentEnd);
    if (!next) {
        Beep();
        return;
    }
    SetPreviousPiece(CurrentPiece);
    int e = LinkBackEnd(CurrentPiece, CurrentEnd);
    StepAlongTrack(next, e);
}

void WalkAcross(DesignLoop&, int) {
    if (!WalkableOnTrack()) return;
    SetPreviousPiece(JoinedTrack(CurrentPiece, CurrentEnd));
    StepAlongTrack(CurrentPiece, CurrentEnd);
}

void UpOrDown(DesignLoop& loop, int key) {
    if (OnTrack && CurrentPiece) PreviousEnd();
    else MoveCursorByKey(loop, key);
}

void FindNearestTrack(DesignLoop&, int) {
    if (OnTrack || !FirstPiece) {
        Beep();
        return;
    }
    ToggleCursor();
    HideShadowCursor();
    long best = FARTHEST;
    TrackPiece* chosen = nullptr;
    for (TrackPiece* p = FirstPiece; p; p = p->next) {
        for (int i = 0; i < PieceEndCount(p); ++i) {
            long d = std::labs(View.cursorX - (p->x[i] - View.scrollX))
                     + std::labs(View.cursorY - RoundToInt((p->y[i] - View.scrollY) / View.aspect));
            // On equal distances the later end of the walk wins.
            if (d <= best) {
                best = d;
                chosen = p;
            }
        }
    }
    if (!chosen) {  // a layout whose pieces have no ends
        ToggleCursor();
        Beep();
        return;
    }
    // A structure is taken at its corner 0, with no piece behind it.
    bool structure = PieceType(chosen) == TRACK_STRUCTURE;
    SetCursorPlace(chosen, structure ? 0 : ThroughEnd(chosen, 0));
    SetPreviousPiece(JoinedTrack(chosen, 0));
    SetOnTrack(true);
    if (PieceInWorkArea(CurrentPiece) != -1) BringPieceIntoView(CurrentPiece);
    DrawViewGrid(GRID_REDRAW);
    RedrawLayout();
    CursorToCurrentEnd();
    if (View.shadowEnabled) ShowShadowCursor(CurrentPiece);
    Beep();
    pc::sound::delay(FOUND_PAUSE_MS);
    Beep();
}
