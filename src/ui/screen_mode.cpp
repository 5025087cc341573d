#include "ui/screen_mode.h"

#include "platform/bios.h"

int16_t ScreenMode = 0;

int IsTextMode() {
    if (ScreenMode == -1) return 1;
    if (ScreenMode == 1) return 0;
    switch (pc::bios::VideoMode()) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 7: return 1;
    default: return 0;
    }
}
