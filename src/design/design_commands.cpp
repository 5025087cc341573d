#include "design/design_commands.h"

#include "ui/keys.h"

namespace {

// Letters (adding pieces), F3, Tab, Shift-Tab, Del, Alt-E, Alt-X, Alt-F and
// Alt-M come with the track commands; until then they beep as unknown keys.
const DesignCommandEntry COMMANDS[] = {
    {KEY_ESC, HandOver},
    {KEY_ALT_S, HandOver},
    {KEY_ALT_D, HandOver},
    {KEY_F2, HandOver},
    {KEY_F4, HandOver},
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
    {KEY_UP, MoveCursorByKey},
    {KEY_PGUP, MoveCursorByKey},
    {KEY_LEFT, MoveCursorByKey},
    {KEY_RIGHT, MoveCursorByKey},
    {KEY_END, MoveCursorByKey},
    {KEY_DOWN, MoveCursorByKey},
    {KEY_PGDN, MoveCursorByKey},
    {KEY_CTRL_END, MoveCursorByKey},
    {KEY_CTRL_HOME, MoveCursorByKey},
};

}  // namespace

DesignCommand FindDesignCommand(int key) {
    for (const DesignCommandEntry& c : COMMANDS)
        if (c.key == key) return c.run;
    return nullptr;
}
