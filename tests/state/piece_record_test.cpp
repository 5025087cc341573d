// The pieces header and the piece record: their fields where every layout
// file has them, and back as they went.
#include <gtest/gtest.h>

#include "state/piece_record.h"

namespace {

TEST(PieceRecord, FieldsWhereLayoutFilesHoldThem) {
    struct {
        const char* field;
        size_t at, expected;
    } rows[] = {
        {"keyIndex", FieldOffset(&PieceRecord::keyIndex), 6},
        {"hand", FieldOffset(&PieceRecord::hand), 7},
        {"link", FieldOffset(&PieceRecord::link), 9},
        {"x", FieldOffset(&PieceRecord::x), 17},
        {"y", FieldOffset(&PieceRecord::y), 25},
        {"angle", FieldOffset(&PieceRecord::angle), 33},
        {"centreX", FieldOffset(&PieceRecord::centreX), 41},
        {"centreY", FieldOffset(&PieceRecord::centreY), 43},
        {"header count", FieldOffset(&PiecesHeader::count), 6},
    };
    for (const auto& r : rows) EXPECT_EQ(r.at, r.expected) << r.field;
    EXPECT_EQ(PIECE_RECORD_SIZE, 45);
    EXPECT_EQ(PIECES_HEADER_SIZE, 8);
}

TEST(PieceRecord, WrittenAndReadBack) {
    const PieceRecord cases[] = {
        {{'P', 'I', 'E', 'C', 'E', 0},
         0,
         1,
         {0, 0, 0, 0},
         {0, 84, 0, 0},
         {168, 168, 0, 0},
         {1800, 0, 0, 0},
         42,
         168},
        {{},
         51,
         -1,
         {32766, 1, 2, 3},
         {-32768, 32767, -1, 1},
         {1, -1, 32767, -32768},
         {3600, 900, 2700, -1},
         -5,
         30000},
        {{'T', 'R', 'A', 'C', 'K', 'X'}, 0xFF, 0, {-1, -2, -3, -4}, {}, {}, {}, 0, 0},
    };
    for (const PieceRecord& r : cases) {
        uint8_t bytes[PIECE_RECORD_SIZE];
        EncodeRecord(r, bytes);
        PieceRecord back{};
        DecodeRecord(bytes, back);
        EXPECT_EQ(back, r) << int(r.keyIndex);
        EXPECT_EQ(bytes[PIECE_KEY_AT], r.keyIndex);
        EXPECT_EQ(WordAt(bytes + PIECE_LINKS_AT + 6), r.link[3]);
        EXPECT_EQ(WordAt(bytes + PIECE_ANGLE_AT + 6), r.angle[3]);
    }
    for (int16_t count : {1, 2, 32767, -1}) {
        const PiecesHeader h = {{'P', 'I', 'E', 'C', 'E', 0}, count};
        uint8_t bytes[PIECES_HEADER_SIZE];
        EncodeRecord(h, bytes);
        PiecesHeader back{};
        DecodeRecord(bytes, back);
        EXPECT_EQ(back, h) << count;
    }
}

}  // namespace
