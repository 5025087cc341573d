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

#include "state/piece.h"

constexpr int LAYOUT_MESSAGE_SIZE = 80;   // result text, NUL included
constexpr int PIECES_HEADER_SIZE = 8;
// Bytes 1646-1665 of the settings record (layoutExtra, work area, rails):
// the only settings a layout file brings in.
constexpr int LAYOUT_SETTINGS_OFFSET = 1646;
constexpr int LAYOUT_SETTINGS_SIZE = 20;

extern const char LAYOUT_LOADED[];   // "Track layout loaded."

// One piece record, field by field. hand is the stored word (negated).
struct PieceRecord {
    uint8_t lead[6];
    uint8_t keyIndex;
    int16_t hand;
    int16_t link[4];   // record numbers, 0 for an open end
    int16_t x[4], y[4], angle[4];
    int16_t centreX, centreY;
};
void EncodePieceRecord(const PieceRecord& r, uint8_t out[PIECE_RECORD_SIZE]);
void DecodePieceRecord(const uint8_t in[PIECE_RECORD_SIZE], PieceRecord& r);

// The lead field that SaveLayout writes before the header and each record.
extern const uint8_t PIECES_LEAD[6];
