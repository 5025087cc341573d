// Layout files: the settings record, the definitions the layout uses, a
// pieces header and one 45-byte record per placed piece, links stored as
// record numbers.
//
//   offset 0      settings record (1748 bytes)
//   1748          definitions section: 14-byte TRACK/OTHER records, maybe none
//   behind them   pieces header: 6-byte lead, int16 count = pieces + 1
//   behind it     piece records 1, 2, 3 ... (45 bytes each)
//
// The pieces header must not begin with "TRACK": the definitions section
// ends at the first record that is not named so.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "state/byte_codec.h"
#include "state/piece.h"
#include "state/piece_record.h"

constexpr int LAYOUT_MESSAGE_SIZE = 80;  // result text, NUL included

extern const char LAYOUT_LOADED[];  // "Track layout loaded."

// The lead field that SaveLayout writes before the header and each record.
extern const uint8_t PIECES_LEAD[sizeof PieceRecord::lead];

// Inline, and straight between the piece and the file's bytes: a save and
// a load run them for every piece.

// The record of p with its links as the record numbers given; hand is
// stored negated (a load turns it back) and the mark bit is left out.
inline void EncodePieceRecord(const TrackPiece& p, const int16_t link[4], uint8_t out[PIECE_RECORD_SIZE]) {
    PieceRecord r;
    std::memcpy(r.lead, PIECES_LEAD, sizeof r.lead);
    r.keyIndex = p.keyIndex & PIECE_SLOT_MASK;
    r.hand = p.hand > 0 ? -1 : 1;
    std::memcpy(r.link, link, sizeof r.link);
    std::memcpy(r.x, p.x, sizeof r.x);
    std::memcpy(r.y, p.y, sizeof r.y);
    std::memcpy(r.angle, p.angle, sizeof r.angle);
    r.centreX = p.centreX;
    r.centreY = p.centreY;
    EncodeRecord(r, out);
}

// The record into p, every field but its list links: record number n
// links to record[n - 1], 0 to nothing.
inline void PieceOfRecord(const PieceRecord& r, TrackPiece* record, TrackPiece& p) {
    p.keyIndex = r.keyIndex;
    p.hand = r.hand < 0 ? 1 : -1;
    for (int i = 0; i < 4; i++) p.link[i] = r.link[i] ? &record[r.link[i] - 1] : nullptr;
    std::memcpy(p.x, r.x, sizeof p.x);
    std::memcpy(p.y, r.y, sizeof p.y);
    std::memcpy(p.angle, r.angle, sizeof p.angle);
    p.centreX = r.centreX;
    p.centreY = r.centreY;
    p.saveMark = 0;
    p.number = 0;
}
