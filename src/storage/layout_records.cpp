#include <cstring>

#include "storage/layout_file.h"

const char LAYOUT_LOADED[] = "Track layout loaded.";
const uint8_t PIECES_LEAD[6] = {'P', 'I', 'E', 'C', 'E', 0};

namespace {

void Put(uint8_t*& at, int16_t v) {
    *at++ = uint8_t(uint16_t(v) & 0xFF);
    *at++ = uint8_t(uint16_t(v) >> 8);
}

int16_t Get(const uint8_t*& at) {
    int16_t v = int16_t(uint16_t(at[0] | (at[1] << 8)));
    at += 2;
    return v;
}

}  // namespace

void EncodePieceRecord(const PieceRecord& r, uint8_t out[PIECE_RECORD_SIZE]) {
    uint8_t* at = out;
    std::memcpy(at, r.lead, 6);
    at += 6;
    *at++ = r.keyIndex;
    Put(at, r.hand);
    for (int16_t v : r.link) Put(at, v);
    for (int16_t v : r.x) Put(at, v);
    for (int16_t v : r.y) Put(at, v);
    for (int16_t v : r.angle) Put(at, v);
    Put(at, r.centreX);
    Put(at, r.centreY);
}

void DecodePieceRecord(const uint8_t in[PIECE_RECORD_SIZE], PieceRecord& r) {
    const uint8_t* at = in;
    std::memcpy(r.lead, at, 6);
    at += 6;
    r.keyIndex = *at++;
    r.hand = Get(at);
    for (int16_t& v : r.link) v = Get(at);
    for (int16_t& v : r.x) v = Get(at);
    for (int16_t& v : r.y) v = Get(at);
    for (int16_t& v : r.angle) v = Get(at);
    r.centreX = Get(at);
    r.centreY = Get(at);
}
