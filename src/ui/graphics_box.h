// What the boxes of the graphics screen share: the default font's cell and
// keeping a box on the screen.
#pragma once

// Shown when the image under a box, or a line editor's cursor, cannot be
// kept.
inline constexpr char NO_MENU_MEMORY[] = "Not enough memory to process menu";

// The default 8 x 8 font at size 1, horizontal, with this justification.
void UseBoxFont(int horiz, int vert);
// Width and height of one character (an "H") in the current font.
int CharWidth();
int CharHeight();

// A box in screen pixels, edges included.
struct ScreenBox {
    int left, top, right, bottom;
};

// The box moved onto the screen when it sticks out, and cut to the screen
// when it is larger: a viewport cannot be set off the screen, and drawing
// must stay inside what was saved.
ScreenBox KeepOnScreen(ScreenBox box);

// Makes the box the clipping viewport, clears it and draws the double frame
// on its edges: how a prompt box or a form on the graphics screen opens.
void OpenFramedBox(const ScreenBox& box);
