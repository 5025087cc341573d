#include "state/piece.h"

TrackPiece* FirstPiece = nullptr;
TrackPiece* CurrentPiece = nullptr;
int16_t CurrentEnd = 0;
TrackPiece* PreviousPiece = nullptr;
uint8_t OnTrack = 0;

void PushPiece(TrackPiece* p) {
    p->next = FirstPiece;
    p->prev = nullptr;
    if (FirstPiece) FirstPiece->prev = p;
    FirstPiece = p;
}

void UnlinkPiece(TrackPiece* p) {
    if (!p) return;
    // Every link slot, not only the ends of the type: a partner must never
    // keep a pointer to a record that is about to be freed.
    for (TrackPiece*& q : p->link) {
        if (!q) continue;
        for (TrackPiece*& back : q->link) {
            if (back == p) {
                back = nullptr;
                break;
            }
        }
        q = nullptr;
    }
    if (p == FirstPiece) {
        FirstPiece = p->next;
        if (FirstPiece) FirstPiece->prev = nullptr;
    } else {
        if (p->prev) p->prev->next = p->next;
        if (p->next) p->next->prev = p->prev;
    }
    p->prev = nullptr;
    p->next = nullptr;
}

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
