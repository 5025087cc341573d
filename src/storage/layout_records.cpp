#include "storage/layout_records.h"

#include <cstring>

#include "state/byte_codec.h"

const char LAYOUT_LOADED[] = "Track layout loaded.";
const uint8_t PIECES_LEAD[6] = {'P', 'I', 'E', 'C', 'E', 0};

void EncodePieceRecord(const PieceRecord& r, uint8_t out[PIECE_RECORD_SIZE]) {
    ByteWriter w{out};
    w.Bytes(r.lead, sizeof r.lead);
    w.Byte(r.keyIndex);
    w.Word(r.hand);
    for (int16_t v : r.link) w.Word(v);
    for (int16_t v : r.x) w.Word(v);
    for (int16_t v : r.y) w.Word(v);
    for (int16_t v : r.angle) w.Word(v);
    w.Word(r.centreX);
    w.Word(r.centreY);
}

void DecodePieceRecord(const uint8_t in[PIECE_RECORD_SIZE], PieceRecord& r) {
    ByteReader rd{in};
    rd.Bytes(r.lead, sizeof r.lead);
    r.keyIndex = rd.Byte();
    r.hand = rd.Word();
    for (int16_t& v : r.link) v = rd.Word();
    for (int16_t& v : r.x) v = rd.Word();
    for (int16_t& v : r.y) v = rd.Word();
    for (int16_t& v : r.angle) v = rd.Word();
    r.centreX = rd.Word();
    r.centreY = rd.Word();
}
