// The pop-up panels over the design area: the key list and the data of the
// current piece. Both put back exactly the pixels they covered.
#pragma once
#include <cstdint>

#include "state/track_def.h"

// mouseSelect 0: browse, returns Esc. 1: returns the letter picked or
// typed, or 27; a click below the list gives the character after 'z' or
// 'Z', which names no key. 0 when no panel could be opened (the error box
// has said why). The legend stays on the message line for the caller to
// clear; the swapped half stays in View.keyListLower.
int ShowKeyPanel(int mouseSelect);
// The Track Piece Data panel for CurrentPiece; waits for a key. Nothing
// off the design screen (ScreenMode 1) or without a current piece.
void ShowPieceData();
// One 23-character key-panel entry for key k with its definition (or null);
// longer when a number overflows its field, but never past size. A switch
// or crossover without its extension shows 0 for the third value.
void KeyPanelEntry(char k, const TrackDef* def, char* out, int size);
