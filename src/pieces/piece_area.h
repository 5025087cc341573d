// Where a piece lies against the work area and the view.
//
// One rule says where an end may lie on the work area, for laying a piece,
// for moving a group and for the smallest work area a layout allows: each
// coordinate keeps the rail margin from both edges of its side. The ends
// lie on the middle of the track, so the margin, half the rail separation
// rounded up to whole world units, keeps the outer rails inside the frame.
#pragma once
#include "state/piece.h"

// Half the rail separation (hundredths of an inch) in world units, rounded
// up: at least 1 for any separation above 0.
int RailMargin(int railSeparation);
// The rail margin of the settings' separation.
int WorkAreaMargin();

// Whether a coordinate of an end, read unsigned (left of or above the work
// area reads huge), lies on a side of sideFt feet: margin .. 84 x sideFt -
// margin.
bool OnWorkAreaSide(int coordinate, int sideFt, int margin);

// The shortest side, in whole feet, on which the coordinate (read
// unsigned) lies by that rule.
int SideHolding(int coordinate, int margin);

// 0 when an end of p lies off the work area by the rule; otherwise the
// ends outside the visible view as flags (1 above, 2 left, 4 below, 8
// right), or -1 when every end is in view.
int PieceInWorkArea(const TrackPiece* p);

// The same with no margin: 0 only for an end off the work area itself, so
// that the view follows a piece that a file brought in within the margin.
int PieceViewFlags(const TrackPiece* p);
