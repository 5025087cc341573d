// The placed pieces of the layout: one list, newest piece first.
//
// Positions are world units (1/7 inch, y down); directions are tenths of a
// degree counter-clockwise from 3 o'clock, where 0 and 3600 both occur and
// both mean "right". Every end i of a piece has angle[i] pointing out of the
// piece. Links are symmetric: if a.link[i] is b, an end of b links to a.
#pragma once
#include <cstdint>

struct TrackPiece {
    TrackPiece* link[4];   // the piece joined at end i, or null
    TrackPiece* prev;      // toward the head of the list
    TrackPiece* next;      // toward the tail
    uint8_t keyIndex;      // key slot in bits 0-6, mark flag in bit 7
    int16_t hand;          // +1 left, -1 right
    int16_t x[4];
    int16_t y[4];
    int16_t angle[4];
    int16_t centreX, centreY;
};

constexpr uint8_t PIECE_MARK = 0x80;
constexpr uint8_t PIECE_SLOT_MASK = 0x7F;

extern TrackPiece* FirstPiece;
extern TrackPiece* CurrentPiece;
extern int16_t CurrentEnd;
extern TrackPiece* PreviousPiece;
extern uint8_t OnTrack;

// A new piece at the head of the list with slot 0, no links and all
// directions 0; null (after the error box) when memory is exhausted.
// Release a piece with UnlinkPiece and then delete.
TrackPiece* CreatePiece();

// Opens every join of p (the partners' links too) and takes p out of the
// list; the caller frees it.
void UnlinkPiece(TrackPiece* p);

// Frees every piece and resets the cursor's place on the layout.
void ClearLayout();

// The section type of the piece's key, 0 when its slot holds no definition.
uint8_t PieceType(const TrackPiece* p);

// 2 for straights, curves and uncouples, 3 for switches, 4 for crossovers
// and structures, 0 for anything else.
int PieceEndCount(const TrackPiece* p);

// The end reached by running through p from end `end`: 0<->1 on two-ended
// track, a switch 0->2 and 1,2->0, a crossover 0<->1 and 2<->3; -1 for a
// structure, any other type or an end the piece does not have.
int ThroughEnd(const TrackPiece* p, int end);

// The opposite direction: a + 1800 below 1800, else a - 1800.
int16_t ReverseDirection(int16_t a);

// Clears the mark of every piece.
void ClearMarks();

// Marks p and every piece joined to it, directly or through others.
// Nothing for null or an already marked piece.
void MarkConnected(TrackPiece* p);

// 0 when an end of p lies off the work area (less the rail separation at the
// far edges); otherwise the ends outside the visible view as flags
// (1 above, 2 left, 4 below, 8 right), or -1 when every end is in view.
int PieceInWorkArea(const TrackPiece* p);
