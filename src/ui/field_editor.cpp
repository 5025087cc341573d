// A stand-in until the full field editor exists: it edits nothing and
// reports only the keys that leave a field.
#include "ui/field_editor.h"

#include "ui/keyboard.h"
#include "ui/keys.h"

int EditField() {
    for (;;) {
        int key = WaitKey();
        switch (key) {
        case KEY_ENTER: return 0;
        case KEY_ESC: case KEY_TAB: case KEY_SHIFT_TAB: case KEY_UP: case KEY_DOWN: return key;
        default:
            if (key >= KEY_F1 && key <= KEY_F10 && (key & 0xFF) == 0)
                return (key >> 8) - (KEY_F1 >> 8) + 1;
        }
    }
}
