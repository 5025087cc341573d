// The picture of a printout: the work area's frame and every piece drawn
// by the design screen's own routines onto an off-screen surface, and the
// colours each drawing colour prints in.
#pragma once
#include <cstdint>

#include "platform/graphics.h"
#include "reports/printout_pages.h"

// Draws the part of the picture that the surface's window holds (the
// surface is the picture's size). While it draws, the paper's rules stand
// in for the screen's: the view's aspect is the dots' shape, pieces are
// drawn as on VGA whatever the adapter, the overviews in single-line
// mode, every piece solid, structures hatched in every printout, scrolled
// to 0 so that labels show, and the window is the view for the visibility
// test. All of it is put back.
void DrawPictureBand(const PicturePlan& plan, pc::bgi::Surface& surface);

// What a drawing colour prints as, 0xRRGGBB: the background white, rails,
// ties and labels dark, the rest in darker tones of their screen colours
// (grey levels on a grey printer).
uint32_t PrintColour(int colour, bool colourPrinter);
