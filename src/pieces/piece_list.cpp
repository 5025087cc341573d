#include "pieces/piece.h"

TrackPiece* FirstPiece = nullptr;
TrackPiece* CurrentPiece = nullptr;
int16_t CurrentEnd = 0;
TrackPiece* PreviousPiece = nullptr;
uint8_t OnTrack = 0;

void ClearLayout() {
    while (FirstPiece) {
        TrackPiece* next = FirstPiece->next;
        delete FirstPiece;
        FirstPiece = next;
    }
    CurrentPiece = nullptr;
    CurrentEnd = 0;
    PreviousPiece = nullptr;
    OnTrack = 0;
}
