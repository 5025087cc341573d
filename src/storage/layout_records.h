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
#include <cstdio>
#include <string>

#include "state/byte_codec.h"
#include "state/piece.h"

constexpr int LAYOUT_MESSAGE_SIZE = 80;   // result text, NUL included
constexpr int PIECES_HEADER_SIZE = 8;
// Bytes 1646-1665 of the settings record (layoutExtra, work area, rails):
// the only settings a layout file brings in.
constexpr int LAYOUT_SETTINGS_OFFSET = 1646;
constexpr int LAYOUT_SETTINGS_SIZE = 20;

extern const char LAYOUT_LOADED[];   // "Track layout loaded."

// The lead field that SaveLayout writes before the header and each record.
extern const uint8_t PIECES_LEAD[6];

// Where the fields of a piece record begin; the lead field is at 0.
constexpr int PIECE_KEY_AT = 6;       // 8-bit key slot
constexpr int PIECE_HAND_AT = 7;      // int16, stored negated
constexpr int PIECE_LINKS_AT = 9;     // 4 x int16 record numbers, 0 for an open end
constexpr int PIECE_X_AT = 17;        // 4 x int16
constexpr int PIECE_Y_AT = 25;        // 4 x int16
constexpr int PIECE_ANGLE_AT = 33;    // 4 x int16

// Inline, and straight between the piece and the file's bytes: a save and
// a load run them for every piece.

// The record of p with its links as the record numbers given; hand is
// stored negated (a load turns it back) and the mark bit is left out.
inline void EncodePieceRecord(const TrackPiece& p, const int16_t link[4], uint8_t out[PIECE_RECORD_SIZE]) {
    ByteWriter w{out};
    w.Bytes(PIECES_LEAD, sizeof PIECES_LEAD);
    w.Byte(p.keyIndex & PIECE_SLOT_MASK);
    w.Word(p.hand > 0 ? -1 : 1);
    w.Words(link, 4);
    w.Words(p.x, 4);
    w.Words(p.y, 4);
    w.Words(p.angle, 4);
    w.Word(p.centreX);
    w.Word(p.centreY);
}

inline uint8_t RecordKeyIndex(const uint8_t in[PIECE_RECORD_SIZE]) { return in[PIECE_KEY_AT]; }
inline int16_t RecordLink(const uint8_t in[PIECE_RECORD_SIZE], int end) {
    return WordAt(in + PIECE_LINKS_AT + 2 * end);
}
inline void SetRecordLink(uint8_t out[PIECE_RECORD_SIZE], int end, int16_t number) {
    ByteWriter w{out + PIECE_LINKS_AT + 2 * end};
    w.Word(number);
}
inline int16_t RecordX(const uint8_t in[PIECE_RECORD_SIZE], int end) {
    return WordAt(in + PIECE_X_AT + 2 * end);
}
inline int16_t RecordY(const uint8_t in[PIECE_RECORD_SIZE], int end) {
    return WordAt(in + PIECE_Y_AT + 2 * end);
}
inline int16_t RecordAngle(const uint8_t in[PIECE_RECORD_SIZE], int end) {
    return WordAt(in + PIECE_ANGLE_AT + 2 * end);
}

// The record into p, every field but its list links: record number n
// links to record[n - 1], 0 to nothing.
inline void DecodePieceRecord(const uint8_t in[PIECE_RECORD_SIZE], TrackPiece* record, TrackPiece& p) {
    ByteReader r{in + PIECE_KEY_AT};
    p.keyIndex = r.Byte();
    p.hand = r.Word() < 0 ? 1 : -1;
    for (TrackPiece*& l : p.link) {
        int16_t n = r.Word();
        l = n ? &record[n - 1] : nullptr;
    }
    r.Words(p.x, 4);
    r.Words(p.y, 4);
    r.Words(p.angle, 4);
    p.centreX = r.Word();
    p.centreY = r.Word();
    p.saveMark = 0;
    p.number = 0;
}

