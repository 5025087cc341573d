// A piece to its record and back: links as record numbers, hand negated,
// the mark bit left out.
#include <gtest/gtest.h>

#include <cstring>

#include "storage/layout_records.h"

namespace {

TEST(LayoutRecords, APieceToItsRecordAndBack) {
    struct Case {
        const char* what;
        uint8_t keyIndex;
        int16_t hand, storedHand, readHand;
        int16_t link[4];
    } cases[] = {
        {"a left curve joined at both ends", 1, 1, -1, 1, {2, 3, 0, 0}},
        {"a right switch, its sense in angle 3", 2, -1, 1, -1, {0, 1, 3, 0}},
        {"marked, joined to itself's neighbours on all ends", 51 | PIECE_MARK, 1, -1, 1, {1, 2, 3, 3}},
        {"a hand placement left unset", 0, 0, 1, -1, {0, 0, 0, 0}},
    };
    TrackPiece records[3] = {};
    for (const Case& c : cases) {
        TrackPiece p = {};
        p.keyIndex = c.keyIndex;
        p.hand = c.hand;
        for (int i = 0; i < 4; i++) {
            p.x[i] = int16_t(100 * i - 32768);
            p.y[i] = int16_t(32767 - 7 * i);
            p.angle[i] = int16_t(i == 3 ? c.hand : 900 * i);
        }
        p.centreX = -42;
        p.centreY = 4242;
        uint8_t bytes[PIECE_RECORD_SIZE];
        EncodePieceRecord(p, c.link, bytes);
        EXPECT_EQ(0, std::memcmp(bytes, PIECES_LEAD, sizeof PIECES_LEAD)) << c.what;
        PieceRecord stored;
        DecodeRecord(bytes, stored);
        EXPECT_EQ(stored.keyIndex, c.keyIndex & PIECE_SLOT_MASK) << c.what;
        EXPECT_EQ(stored.hand, c.storedHand) << c.what;

        TrackPiece back;
        std::memset(&back, 0xA5, sizeof back);
        PieceOfRecord(stored, records, back);
        EXPECT_EQ(back.keyIndex, c.keyIndex & PIECE_SLOT_MASK) << c.what;
        EXPECT_EQ(back.hand, c.readHand) << c.what;
        for (int i = 0; i < 4; i++) {
            EXPECT_EQ(back.link[i], c.link[i] ? &records[c.link[i] - 1] : nullptr) << c.what << " end " << i;
            EXPECT_EQ(back.x[i], p.x[i]) << c.what;
            EXPECT_EQ(back.y[i], p.y[i]) << c.what;
            EXPECT_EQ(back.angle[i], p.angle[i]) << c.what;
        }
        EXPECT_EQ(back.centreX, p.centreX) << c.what;
        EXPECT_EQ(back.centreY, p.centreY) << c.what;
        EXPECT_EQ(back.saveMark, 0u) << c.what;
        EXPECT_EQ(back.number, 0) << c.what;
    }
}

}  // namespace
