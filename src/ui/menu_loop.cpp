#include "ui/menu_loop.h"

#include "ui/keys.h"

int RunMenuWithMouse(MenuDescriptor* menu, MouseArea* area, MouseBox box, MenuAreaAfter after) {
    MouseArea* previous = CurrentMouseArea;
    if (MousePresent) {
        MouseLimits(box.xmin, box.xmax, box.ymin, box.ymax);
        CurrentMouseArea = area;
    }
    int key = RunMenu(menu);
    if (after == RESTORE_MENU_AREA) CurrentMouseArea = previous;
    return key;
}

bool LeavesMenu(int key) { return key == CHAR_ESC || key == KEY_ESC || key == -1; }
