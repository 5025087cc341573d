// Turns the emulated display into the picture a monitor would show.
#pragma once
#include <cstdint>
#include <vector>

namespace pc::render {

// The screen as RGB pixels (0xRRGGBB) at its own resolution: the text
// screen at 8 x TextCellHeight() per cell with the cursor, blink phase and
// mouse pointer drawn; the graphics screen with its palette and pointer.
void NativeFrame(std::vector<uint32_t>& rgb, int& width, int& height, bool blinkOn);

// The same stretched to 4:3 as on a monitor (what the window shows at
// scale 1): 640 x 480 for every 640-wide mode, 720 x 540 for 720-wide ones,
// 1024 x 768 for the 1024 x 768 mode.
void MonitorFrame(std::vector<uint32_t>& rgb, int& width, int& height, bool blinkOn);

// Writes an RGB frame to a PNG file; false on failure.
bool WritePng(const char* path, const std::vector<uint32_t>& rgb, int width, int height);

}  // namespace pc::render
