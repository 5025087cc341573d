#include <vector>

#include "pieces/piece_ends.h"
#include "pieces/piece_fixture.h"
#include "pieces/piece_marks.h"

namespace {

using PieceMarks = PieceTest;

int MarkedCount() {
    int n = 0;
    for (TrackPiece* p = FirstPiece; p; p = p->next) n += (p->keyIndex & PIECE_MARK) != 0;
    return n;
}

// A circle of four quarter curves round (200, 200), closed by the sweep of
// the last one, and a straight apart from it.
TEST_F(PieceMarks, LoopIsMarkedOnceAndTheRestNot) {
    TrackPiece* apart = Straight(500, 500, 563, 500, 0);
    TrackPiece* a = Put(S_CURVE, {{263, 200, 2700}, {200, 137, 1800}});
    TrackPiece* b = Put(S_CURVE, {{200, 137, 0}, {137, 200, 2700}});
    ASSERT_EQ(LinkPiece(a, b, 1), 0);
    TrackPiece* c = Put(S_CURVE, {{137, 200, 900}, {200, 263, 0}});
    ASSERT_EQ(LinkPiece(b, c, 1), 0);
    TrackPiece* d = Put(S_CURVE, {{200, 263, 1800}, {263, 200, 900}});
    ASSERT_EQ(LinkPiece(c, d, 1), 0);
    ASSERT_EQ(d->link[1], a);  // the loop is closed
    ASSERT_TRUE(LayoutIsConsistent());

    ClearMarks();
    MarkConnected(c);
    EXPECT_EQ(MarkedCount(), 4);
    for (TrackPiece* p : {a, b, c, d}) EXPECT_TRUE(p->keyIndex & PIECE_MARK);
    EXPECT_FALSE(apart->keyIndex & PIECE_MARK);
    // The mark does not change what the piece is.
    EXPECT_EQ(PieceEndCount(c), 2);
    EXPECT_EQ(ThroughEnd(c, 0), 1);

    MarkConnected(a);  // already marked: nothing
    MarkConnected(nullptr);
    EXPECT_EQ(MarkedCount(), 4);
    ClearMarks();
    EXPECT_EQ(MarkedCount(), 0);
    EXPECT_EQ(a->keyIndex, S_CURVE);
}

// A marked piece stops the walk: its far side stays unmarked.
TEST_F(PieceMarks, MarkedPieceIsNotCrossed) {
    TrackPiece* a = Straight(0, 100, 63, 100, 0);
    TrackPiece* b = Straight(63, 100, 126, 100, 0);
    ASSERT_EQ(LinkPiece(a, b, 1), 0);
    TrackPiece* c = Straight(126, 100, 189, 100, 0);
    ASSERT_EQ(LinkPiece(b, c, 1), 0);
    ClearMarks();
    b->keyIndex |= PIECE_MARK;
    MarkConnected(a);
    EXPECT_FALSE(c->keyIndex & PIECE_MARK);
    ClearMarks();
}

// A very long chain of joined pieces is marked whole.
TEST_F(PieceMarks, LongChainIsMarkedWhole) {
    constexpr int count = 300000;
    std::vector<TrackPiece*> chain;
    for (int i = 0; i < count; i++) {
        // Far more than a layout may hold (CreatePiece stops at the limit).
        TrackPiece* p = new TrackPiece{};
        PushPiece(p);
        if (!chain.empty()) {
            chain.back()->link[1] = p;
            p->link[0] = chain.back();
        }
        chain.push_back(p);
    }
    ClearMarks();
    MarkConnected(chain.front());
    EXPECT_EQ(MarkedCount(), count);
    ClearMarks();
}

// A structure that a damaged file joined to track is still a group of its
// own: marked alone, and never reached from the track.
TEST_F(PieceMarks, AStructureIsMarkedAloneEvenWhenJoined) {
    TrackPiece* a = Straight(100, 100, 163, 100, 0);
    TrackPiece* b = Straight(163, 100, 226, 100, 0);
    ASSERT_EQ(LinkPiece(a, b, 1), 0);
    TrackPiece* st = Put(S_STRUCTURE, {{100, 100, 0}, {184, 100, 0}, {184, 142, 0}, {100, 142, 0}});
    a->link[0] = st, st->link[0] = a;
    ClearMarks();
    MarkConnected(st);
    EXPECT_EQ(MarkedCount(), 1);
    EXPECT_TRUE(st->keyIndex & PIECE_MARK);
    ClearMarks();
    MarkConnected(b);
    EXPECT_EQ(MarkedCount(), 2);
    EXPECT_FALSE(st->keyIndex & PIECE_MARK);
    ClearMarks();
}

}  // namespace
