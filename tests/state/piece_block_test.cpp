// Pieces made in one block: each is freed with delete like a lone piece,
// the block goes with its last piece, and in the sanitizer build a freed
// or never used slot is still reported when it is touched.
#include <gtest/gtest.h>

#include "platform/heap.h"
#include "state/piece.h"

#if defined(__SANITIZE_ADDRESS__)
#define DVN_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DVN_TEST_ASAN 1
#endif
#endif
#ifdef DVN_TEST_ASAN
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

class PieceBlockTest : public ::testing::Test {
protected:
    void SetUp() override { ClearLayout(); }
    void TearDown() override { ClearLayout(); }

    // A block of `room` slots whose first `used` become pieces in the
    // list, joined in a chain; the slots.
    static TrackPiece* Chain(size_t room, size_t used) {
        PieceBlock* block = AllocatePieceBlock(room);
        EXPECT_NE(block, nullptr);
        TrackPiece* slot = PieceBlockSlots(block);
        for (size_t i = 0; i < used; i++) {
            slot[i] = TrackPiece{};
            slot[i].x[0] = int16_t(i);
            if (i > 0) {
                slot[i].link[0] = &slot[i - 1];
                slot[i - 1].link[1] = &slot[i];
            }
            PushPiece(&slot[i]);
        }
        TakePieceBlock(block, used);
        return slot;
    }

    static int Count() {
        int n = 0;
        for (TrackPiece* p = FirstPiece; p; p = p->next) n++;
        return n;
    }
};

// Slots and lone pieces mixed in one list, freed in any order.
TEST_F(PieceBlockTest, SlotsAreFreedOneByOneLikeLonePieces) {
    TrackPiece* slot = Chain(5, 4);
    TrackPiece* lone = new TrackPiece{};
    PushPiece(lone);
    ASSERT_EQ(Count(), 5);
    UnlinkPiece(&slot[1]);
    delete &slot[1];
    EXPECT_EQ(slot[0].link[1], nullptr);
    EXPECT_EQ(slot[2].link[0], nullptr);
    EXPECT_EQ(slot[2].link[1], &slot[3]);
    UnlinkPiece(lone);
    delete lone;
    EXPECT_EQ(Count(), 3);
    EXPECT_EQ(FirstPiece, &slot[3]);
    ClearLayout();  // the last three, and the block with them
    EXPECT_EQ(FirstPiece, nullptr);

    // Two blocks at once, as while a load replaces a layout.
    TrackPiece* first = Chain(3, 3);
    TrackPiece* second = Chain(2, 2);
    EXPECT_EQ(Count(), 5);
    for (int i = 0; i < 3; i++) {
        UnlinkPiece(&first[i]);
        delete &first[i];
    }
    EXPECT_EQ(FirstPiece, &second[1]);
    EXPECT_EQ(Count(), 2);
}

TEST_F(PieceBlockTest, ABlockThatIsRefusedOrNotTakenLeavesNothing) {
    pc::heap::FailAllocationsAfter(0);
    EXPECT_EQ(AllocatePieceBlock(10), nullptr);
    pc::heap::AllowAllocations();
    EXPECT_EQ(AllocatePieceBlock(0), nullptr);
    FreePieceBlock(AllocatePieceBlock(10));
    TakePieceBlock(AllocatePieceBlock(10), 0);
    EXPECT_EQ(FirstPiece, nullptr);
}

#ifdef DVN_TEST_ASAN
// The report goes to the death test's own stderr, not to the run's log.
void ReportHere() { __sanitizer_set_report_path("stderr"); }

using PieceBlockDeathTest = PieceBlockTest;

// These tests use freed memory on purpose.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuse-after-free"

TEST_F(PieceBlockDeathTest, UseAfterFreeOfASlotIsReported) {
    TrackPiece* slot = Chain(4, 3);
    UnlinkPiece(&slot[1]);
    delete &slot[1];
    volatile int16_t* freed = &slot[1].x[0];
    EXPECT_DEATH((ReportHere(), (void)*freed), "use-after-poison");
    EXPECT_DEATH((ReportHere(), delete &slot[1]), "use-after-poison");
    volatile int16_t* unused = &slot[3].x[0];
    EXPECT_DEATH((ReportHere(), (void)*unused), "use-after-poison");
    EXPECT_EQ(slot[0].x[0], 0);  // the rest are untouched
}

TEST_F(PieceBlockDeathTest, UseAfterTheBlockIsGoneIsReported) {
    TrackPiece* slot = Chain(2, 2);
    ClearLayout();
    volatile int16_t* gone = &slot[0].x[0];
    EXPECT_DEATH((ReportHere(), (void)*gone), "use-after-free");
}
#pragma GCC diagnostic pop
#endif

}  // namespace
