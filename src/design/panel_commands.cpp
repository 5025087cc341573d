// The commands that show something over the layout: the key panel, the
// piece data, the overview, the shadow cursor and the redraw.
#include "design/cursors.h"
#include "design/design_commands.h"
#include "design/design_layout.h"
#include "design/info_panels.h"
#include "design/message_line.h"
#include "design/overview.h"
#include "design/view_grid.h"
#include "pieces/layout_drawing.h"
#include "state/piece.h"
#include "state/view.h"
#include "ui/beep.h"

void KeyPanelCommand(DesignLoop&, int) {
    ShowKeyPanel(0);
    ClearMessageLine();
}

void PieceDataCommand(DesignLoop&, int) {
    if (OnTrack && CurrentPiece) ShowPieceData();
    else Beep();
}

void OverviewCommand(DesignLoop&, int) { Overview(DesignAreaWidth() - 1, DesignLayout.viewRows - 1); }

void ShadowCommand(DesignLoop&, int) {
    if (View.shadowEnabled) {
        HideShadowCursor();
        View.shadowEnabled = 0;
        return;
    }
    View.shadowEnabled = 1;
    if (OnTrack && CurrentPiece) ShowShadowCursor(CurrentPiece);
}

void RedrawCommand(DesignLoop&, int) {
    ToggleCursor();
    HideShadowCursor();
    DrawViewGrid(GRID_REDRAW);
    DrawAllPieces();
    ToggleCursor();
    if (View.shadowEnabled && OnTrack && CurrentPiece) ShowShadowCursor(CurrentPiece);
}
