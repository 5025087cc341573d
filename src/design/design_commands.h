// The design screen's commands, by family; design_commands.cpp lists them
// by key.
#pragma once
#include "design/design_loop.h"

// Cursor moves off the track, Alt-C and Alt-O.
void MoveCursorByKey(DesignLoop& loop, int key);
void CentreCursor(DesignLoop& loop, int key);
void LeaveTrack(DesignLoop& loop, int key);

// F7 to F10.
void ScrollView(DesignLoop& loop, int key);

// F1, Alt-F1, F5, F6, Alt-R.
void KeyPanelCommand(DesignLoop& loop, int key);
void PieceDataCommand(DesignLoop& loop, int key);
void OverviewCommand(DesignLoop& loop, int key);
void ShadowCommand(DesignLoop& loop, int key);
void RedrawCommand(DesignLoop& loop, int key);

// Esc, F2, F4, Alt-D, Alt-S: leave, asking the shell for what follows.
void HandOver(DesignLoop& loop, int key);
