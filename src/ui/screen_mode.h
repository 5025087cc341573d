// Which screen the program is on.
#pragma once
#include <cstdint>

// -1 while the text menus run, 1 while the graphics design screen runs;
// anything else: unknown.
extern int16_t ScreenMode;

// 1 in text mode, 0 in graphics mode; asks the video BIOS when ScreenMode
// does not tell.
int IsTextMode();
