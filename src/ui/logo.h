// The program's logo: a small locomotive of 15 x 5 text cells, built once
// and kept as an image.
#pragma once
#include <cstdint>

constexpr int LOGO_WIDTH = 15;
constexpr int LOGO_HEIGHT = 5;

// The cached cells (character/attribute pairs), null until first drawn.
extern uint8_t* LogoImage;

// Draws the logo with its upper-left corner at a cell of the current
// window: 0 drawn, -1 does not fit, -2 no memory.
int DrawLogo(int col, int row);

// Forgets the cached image, so the next logo is built in the current colour
// scheme.
void DiscardLogo();
