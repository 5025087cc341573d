#include <gtest/gtest.h>

#include "state/key_in_use.h"
#include "state/piece.h"

namespace {

class KeyInUse : public ::testing::Test {
protected:
    void SetUp() override { ClearLayout(); }
    void TearDown() override { ClearLayout(); }
};

TEST_F(KeyInUse, OnlySlotsStoredByPieces) {
    EXPECT_FALSE(IsKeyInUse(0));
    TrackPiece* z = new TrackPiece{};
    z->keyIndex = 51;
    PushPiece(z);
    TrackPiece* a = new TrackPiece{};
    a->keyIndex = 26;
    PushPiece(a);
    TrackPiece* d = new TrackPiece{};
    d->keyIndex = 3;
    PushPiece(d);
    for (int slot = 0; slot < 52; slot++)
        EXPECT_EQ(IsKeyInUse(slot), slot == 3 || slot == 26 || slot == 51) << slot;

    a->keyIndex |= 0x80;  // a marked piece still uses its key
    EXPECT_TRUE(IsKeyInUse(26));

    UnlinkPiece(z);  // the oldest piece, at the tail
    delete z;
    EXPECT_FALSE(IsKeyInUse(51));
    EXPECT_TRUE(IsKeyInUse(3));
}

}  // namespace
