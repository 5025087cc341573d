// One turn of a menu's loop: the click map and the mouse limits in force
// while the menu waits, and the keys that leave it.
#pragma once
#include "ui/menu.h"
#include "ui/mouse_ops.h"

// A rectangle of mouse driver coordinates (8 per text cell).
struct MouseBox {
    int xmin, xmax, ymin, ymax;
};
// The inside of a full-screen menu's frame.
constexpr MouseBox FULL_MENU_MOUSE_BOX = {8, 624, 8, 176};

// With a mouse: limits it to `box` and makes `area` the click map. Runs the
// menu and returns its key. The previous click map is put back at once, or
// with KEEP_MENU_AREA it stays in force for what the key opens, until the
// caller's KeptMouseArea ends.
enum MenuAreaAfter { RESTORE_MENU_AREA, KEEP_MENU_AREA };
int RunMenuWithMouse(MenuDescriptor* menu, MouseArea* area, MouseBox box = FULL_MENU_MOUSE_BOX,
                     MenuAreaAfter after = RESTORE_MENU_AREA);

// The click map in force when a menu starts, put back when it ends.
struct KeptMouseArea {
    MouseArea* previous = CurrentMouseArea;
    ~KeptMouseArea() { CurrentMouseArea = previous; }
};

// Esc as a menu gives it (the character), as a form gives it (the key
// word), or -1 when the box does not fit: each leaves the menu.
bool LeavesMenu(int key);
