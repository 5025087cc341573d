#include "platform/display.h"

#include <cstring>

namespace pc::display {

int InstalledAdapter = VGA;

Cell Text[TEXT_ROWS][TEXT_COLS];
int CursorCol = 0, CursorRow = 0;
int CursorStartLine = 6, CursorEndLine = 7;
bool CursorVisible = true;

bool GraphicsActive = false;
int GraphDriver = 0, GraphMode = 0;
int GfxWidth = 0, GfxHeight = 0;
int GfxColours = 0;
std::vector<uint8_t> Pixels;
uint32_t Palette[256];

uint32_t Generation = 0;

const uint32_t PcColours[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

int TextCellHeight() {
    switch (InstalledAdapter) {
    case EGA:
    case EGA64:
    case EGAMONO:
    case HERCMONO:
    case PC3270: return 14;
    case CGA: return 8;
    default: return 16;
    }
}

int TextCellWidth() {
    switch (InstalledAdapter) {
    case CGA:
    case MCGA:
    case ATT400:
    case EGA:
    case EGA64:
    case PC3270: return 8;
    default: return 9;
    }
}

void EnterTextMode() {
    GraphicsActive = false;
    Touch();
}

void EnterGraphicsMode(int driver, int mode, int width, int height, int colours) {
    GraphicsActive = true;
    GraphDriver = driver;
    GraphMode = mode;
    GfxWidth = width;
    GfxHeight = height;
    GfxColours = colours;
    Pixels.assign(size_t(width) * size_t(height), 0);
    // Two-colour modes show white on black; four-colour EGA64 the first
    // four PC colours; sixteen and more the PC colours, then a grey ramp.
    for (int i = 0; i < 256; ++i) {
        if (colours == 2) Palette[i] = (i & 1) ? 0xFFFFFF : 0x000000;
        else if (i < 16) Palette[i] = PcColours[i];
        else {
            uint32_t g = uint32_t(i);
            Palette[i] = (g << 16) | (g << 8) | g;
        }
    }
    Touch();
}

}  // namespace pc::display
