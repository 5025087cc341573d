// Font data generated at build time (tools/fontgen) from the installed
// console fonts and Hershey stroke fonts; no font file is read at run time.
#pragma once
#include <cstdint>

namespace pc::fonts {

// Code page 437 bitmap fonts, one byte per scan line, bit 7 leftmost.
extern const uint8_t Vga8x16[256][16];
extern const uint8_t Vga8x14[256][14];
extern const uint8_t Vga8x8[256][8];

// The stroked small font: Hershey simplex glyphs for characters 32 to 126.
// Each glyph is a run of vertices in StrokeVertices; a vertex of
// (PEN_UP, PEN_UP) lifts the pen. Coordinates are Hershey units, y down,
// relative to the glyph's centre line and base of the font.
constexpr int8_t PEN_UP = -128;
struct StrokeGlyph {
    int8_t left, right;     // horizontal extent: advance = right - left
    uint16_t first, count;  // vertices
};
extern const StrokeGlyph StrokeGlyphs[95];
extern const int8_t StrokeVertices[][2];

}  // namespace pc::fonts
