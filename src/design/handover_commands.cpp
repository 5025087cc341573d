// Leaving the design screen: back to the main menu, or to a menu or a save
// that the shell carries out before it enters the screen again.
#include "design/cursors.h"
#include "design/design_commands.h"
#include "design/design_screen.h"
#include "state/view.h"
#include "ui/beep.h"

void HandOver(DesignLoop& loop, int key) {
    if (loop.moveMode) {  // only Esc comes here then: it cancels the move
        CancelMove(loop);
        return;
    }
    switch (key) {
    case KEY_ESC:
        HideShadowCursor();
        loop.result = DESIGN_TO_MAIN_MENU;
        break;
    case KEY_F2:
        // The Save/Restore menu may load another layout: no shadow of a
        // piece that may be gone.
        if (View.shadowEnabled) {
            HideShadowCursor();
            View.shadowEnabled = 0;
        }
        loop.result = DESIGN_TO_SAVE_RESTORE;
        break;
    case KEY_F4: loop.result = DESIGN_TO_PRINTER; break;
    case KEY_ALT_D: loop.result = DESIGN_TO_TRACK_MENU; break;
    case KEY_ALT_S: loop.result = DESIGN_SAVE_LAYOUT; break;
    default: return;
    }
    loop.running = false;
}
