#include "design/design_commands.h"

#include "ui/keys.h"

namespace {

// The letters of the track keys are looked up apart: they all add a piece.
const DesignCommandEntry COMMANDS[] = {
    {KEY_ESC, HandOver},
    {KEY_ALT_S, HandOver},
    {KEY_ALT_D, HandOver},
    {KEY_F2, HandOver},
    {KEY_F4, HandOver},
    {KEY_F3, RepeatPiece},
    {KEY_TAB, WalkForward},
    {KEY_SHIFT_TAB, WalkAcross},
    {KEY_DELETE, EraseCurrentPiece},
    {KEY_ALT_E, EraseCurrentPiece},
    {KEY_ALT_X, EraseLayout},
    {KEY_ALT_F, FindNearestTrack},
    {KEY_ALT_M, MoveCommand},
    {KEY_ALT_R, RedrawCommand},
    {KEY_ALT_O, LeaveTrack},
    {KEY_ALT_C, CentreCursor},
    {KEY_F1, KeyPanelCommand},
    {KEY_ALT_F1, PieceDataCommand},
    {KEY_F5, OverviewCommand},
    {KEY_F6, ShadowCommand},
    {KEY_F7, ScrollView},
    {KEY_F8, ScrollView},
    {KEY_F9, ScrollView},
    {KEY_F10, ScrollView},
    {KEY_HOME, MoveCursorByKey},
    {KEY_UP, UpOrDown},
    {KEY_PGUP, MoveCursorByKey},
    {KEY_LEFT, MoveCursorByKey},
    {KEY_RIGHT, MoveCursorByKey},
    {KEY_END, MoveCursorByKey},
    {KEY_DOWN, UpOrDown},
    {KEY_PGDN, MoveCursorByKey},
    {KEY_CTRL_END, MoveCursorByKey},
    {KEY_CTRL_HOME, MoveCursorByKey},
};

}  // namespace

DesignCommand FindDesignCommand(int key) {
    int ch = key & 0xFF;
    if ((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z')) return AddPiece;
    for (const DesignCommandEntry& c : COMMANDS)
        if (c.key == key) return c.run;
    return nullptr;
}
