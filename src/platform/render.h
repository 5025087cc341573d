// Turns the emulated display into the picture a monitor would show.
#pragma once
#include <cstdint>
#include <vector>

namespace pc::render {

// The colour of a monochrome monitor's screen (--phosphor).
enum class Phosphor { WHITE, AMBER, GREEN };
extern Phosphor MonitorPhosphor;

// The installed adapter drives a monochrome monitor (Hercules, EGA
// monochrome): text shows by the monochrome display's attribute rules and
// graphics in shades of the phosphor, whatever colours the program asks for.
bool MonochromeMonitor();
// The phosphor's two text intensities, 0xRRGGBB.
uint32_t PhosphorNormal();
uint32_t PhosphorBright();

// How the monochrome display shows a text attribute: a glyph colour on a
// background colour, underlined or not. Blink (bit 7) is left to the caller.
struct MonoLook {
    uint32_t fg, bg;
    bool underline;
};
MonoLook MonochromeAttribute(uint8_t attr);

// The screen as RGB pixels (0xRRGGBB) at its own resolution: the text
// screen at TextCellWidth() x TextCellHeight() per cell with the cursor,
// blink phase and mouse pointer drawn; the graphics screen with its palette
// and pointer.
void NativeFrame(std::vector<uint32_t>& rgb, int& width, int& height, bool blinkOn);

// The same at the monitor's natural 4:3 size (as the window shows it at that
// size, area sampled): 640 x 480 for 640-dot modes, 720 x 540 for 720-dot
// ones (the VGA and monochrome text screens, Hercules graphics), 1024 x 768
// for the 1024 x 768 mode.
void MonitorFrame(std::vector<uint32_t>& rgb, int& width, int& height, bool blinkOn);

// Writes an RGB frame to a PNG file; false on failure.
bool WritePng(const char* path, const std::vector<uint32_t>& rgb, int width, int height);

}  // namespace pc::render
