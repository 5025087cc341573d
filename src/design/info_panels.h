// The pop-up panels over the design area: the key list and the data of the
// current piece. Both put back exactly the pixels they covered.
#pragma once
#include <cstdint>

#include "state/track_def.h"

// mouseSelect 0: browse, returns Esc. 1: returns the letter picked or
// typed, or 27.
int ShowKeyPanel(int mouseSelect);
// The Track Piece Data panel for CurrentPiece; waits for a key.
void ShowPieceData();
// One 23-character key-panel entry for key k with its definition (or null).
void KeyPanelEntry(char k, const TrackDef* def, char* out, int size);
