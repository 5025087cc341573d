// The design cursor and the shadow cursor: their images, built once per
// graphics adapter.
#pragma once
#include <cstdint>
#include <vector>

#include "state/piece.h"

struct CursorImages {
    std::vector<uint8_t> cursorMask;        // outer arrow inverted, put with AND
    std::vector<uint8_t> cursorImage;       // inner arrow in colour 12, put with OR
    std::vector<uint8_t> cursorBackground;  // pixels under the cursor
    std::vector<uint8_t> shadowImage;       // inner outline, put with XOR
    uint16_t imageSize;
    bool cursorShown;
};

extern CursorImages Cursors;

// Frees the images and forgets that a cursor is shown.
void ResetCursorImages();
// Builds all four images for the current driver on a fresh graphics screen.
void CreateCursors();

// Clamps (x, y) to the current viewport (beeping without a mouse), moves the
// mouse pointer along, puts back what the cursor covered, updates the
// status line and draws the cursor there.
void MoveCursor(int x, int y);
// The width and the height less one of the cursor's box, from its mask
// (0 and 0 without images).
void CursorBoxSides(int* w, int* h);
// Hides the cursor when shown, else draws it at its position.
void ToggleCursor();
// The shadow cursor at the middle of p (ends 0 and 1).
void ShowShadowCursor(const TrackPiece* p);
// Removes the shadow cursor when it is on the screen.
void HideShadowCursor();
// Puts the shadow image at (shadowX, shadowY) with exclusive-or: a move's
// start marker goes on (and off) this way.
void PutShadow();
