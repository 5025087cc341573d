// Where everything on the Layout Design Screen stands: the framed design
// area, its rulers, and the status, keys, message and help lines. Computed
// from the measured font each time the screen starts.
#pragma once

struct DesignScreenLayout {
    int charW, textH;
    int frameTop, frameBottom;
    int viewRows;
    int viewLeft, viewTop, viewRight, viewBottom;
    int rulerTopX, rulerTopY;
    int rulerSideX, rulerSideY;
    int linePitch;
    int statusY, keysY;
    int messageX, messageY;
    int help1Y, help2Y;
    int xValueX, yValueX, freeMemoryX;
    int keysX;
};

extern DesignScreenLayout DesignLayout;

// The drivers that have a design screen: CGA, EGA, Hercules, VGA, PC 3270.
bool HasDesignScreen(int driver);

// Left/top text; on VGA the label font at 7/5 across and 3/2 down, else
// the default font at size 1.
void SetDesignTextStyle();

// Fills DesignLayout for the driver in the settings, in the design text
// style (which it leaves selected).
void ComputeDesignLayout();

// The design area as viewport, clipping on.
void SetDesignAreaViewport();

// The colour, or the screen's brightest where it has fewer colours: on a
// two-colour screen (CGA, Hercules, PC 3270) yellow, light red and light
// green would be black on black.
void SetDesignColour(int colour);

// The largest cursor position inside the work area, recomputed at every
// turn of the command loop.
int CursorMaxX();
int CursorMaxY();

// The frame of the design area and the fixed text of the lines below it:
// the status line's labels and the program's name, the defined keys and
// the F-key help lines.
void DrawDesignScreenFrame();

// The F-key help lines, also written back when the Alt list goes.
void WriteFKeyHelpLines();
