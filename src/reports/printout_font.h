// The printouts' text face: the PC's own 8 x 16 character cells as a font
// embedded in the document, monospaced. At size s a character is 0.6 s
// wide and a line 1.2 s high: at 10 points, 12 characters an inch and 6
// lines an inch.
#pragma once
#include <cairo.h>

constexpr double PRINT_FONT_ADVANCE = 0.6;  // of the size, every character
constexpr double PRINT_FONT_LINE = 1.2;     // of the size, a cell's height
constexpr double PRINT_FONT_ASCENT = 0.9;   // of the size, above the baseline

#include <string>

// The face (one for the run; the caller does not destroy it). Text set in
// it is UTF-8; what code page 437 cannot show prints as "?".
cairo_font_face_t* PrintFontFace();

// A text as the face sets it: sound UTF-8 of at most `most` characters,
// with "?" for a byte that is no UTF-8 and for a control character.
std::string PrintableText(const std::string& text, size_t most = std::string::npos);
