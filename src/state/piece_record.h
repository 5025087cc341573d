// The stored form of the placed pieces in a layout file: a pieces header,
// then one record per piece with its links as record numbers.
#pragma once
#include <cstdint>

#include "state/byte_codec.h"

// Ahead of the piece records; its lead must not begin with "TRACK" (the
// definitions section ends at the first record not named so).
struct PiecesHeader {
    uint8_t lead[6];  // the reader skips it
    int16_t count;    // pieces + 1
    bool operator==(const PiecesHeader&) const = default;
};

constexpr void Describe(auto& io, RecordOf<PiecesHeader> auto& h) {
    io.Bytes(h.lead, sizeof h.lead);
    io.I16(h.count);
}

// One piece: the fields of a TrackPiece without its list links, its links
// as the numbers of the records joined (1 on, 0 for an open end) and its
// hand negated.
struct PieceRecord {
    uint8_t lead[6];  // the reader skips it
    uint8_t keyIndex;
    int16_t hand;  // read as +1 when negative, else -1
    int16_t link[4];
    int16_t x[4];
    int16_t y[4];
    int16_t angle[4];  // a switch's fourth word is its sense
    int16_t centreX, centreY;
    bool operator==(const PieceRecord&) const = default;
};

constexpr void Describe(auto& io, RecordOf<PieceRecord> auto& r) {
    io.Bytes(r.lead, sizeof r.lead);
    io.U8(r.keyIndex);
    io.I16(r.hand);
    io.I16s(r.link);
    io.I16s(r.x);
    io.I16s(r.y);
    io.I16s(r.angle);
    io.I16(r.centreX);
    io.I16(r.centreY);
}

constexpr int PIECES_HEADER_SIZE = int(RecordSize<PiecesHeader>());
constexpr int PIECE_RECORD_SIZE = int(RecordSize<PieceRecord>());
static_assert(PIECES_HEADER_SIZE == 8 && PIECE_RECORD_SIZE == 45,
              "the layout files of every earlier version");

// Where a piece record's fields lie, for the readers and writers that reach
// one field of many records.
constexpr int PIECE_KEY_AT = int(FieldOffset(&PieceRecord::keyIndex));
constexpr int PIECE_LINKS_AT = int(FieldOffset(&PieceRecord::link));
constexpr int PIECE_X_AT = int(FieldOffset(&PieceRecord::x));
constexpr int PIECE_Y_AT = int(FieldOffset(&PieceRecord::y));
constexpr int PIECE_ANGLE_AT = int(FieldOffset(&PieceRecord::angle));
