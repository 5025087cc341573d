// The placed pieces of the layout: one list, newest piece first.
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

extern TrackPiece* FirstPiece;
extern TrackPiece* CurrentPiece;
extern int16_t CurrentEnd;
extern TrackPiece* PreviousPiece;
extern uint8_t OnTrack;

// Frees every piece and resets the cursor's place on the layout.
void ClearLayout();
