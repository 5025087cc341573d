#include "pieces/piece_fixture.h"

namespace {

using PieceLinks = PieceTest;

// On track: the join needs the exact reverse direction at the exact place.
TEST_F(PieceLinks, TargetJoinResults) {
    TrackPiece* t = Straight(100, 100, 163, 100, 0);
    TrackPiece* n = Straight(163, 100, 226, 100, 0);
    EXPECT_EQ(LinkPiece(t, n, 1), 0);
    EXPECT_EQ(t->link[1], n);
    EXPECT_EQ(n->link[0], t);
    EXPECT_TRUE(LayoutIsConsistent());

    TrackPiece* again = Straight(163, 100, 226, 100, 0);
    EXPECT_EQ(LinkPiece(t, again, 1), LINK_TARGET_JOINED);
    UnlinkPiece(again);
    delete again;

    TrackPiece* turned = Straight(100, 100, 100, 37, 900);  // faces up, not left
    EXPECT_EQ(LinkPiece(t, turned, 0), LINK_NO_REVERSE_END);
    UnlinkPiece(turned);
    delete turned;

    TrackPiece* apart = Straight(99, 100, 36, 100, 1800);
    EXPECT_EQ(LinkPiece(t, apart, 0), LINK_NOT_AT_TARGET);
    EXPECT_EQ(t->link[0], nullptr);
    EXPECT_EQ(apart->link[1], nullptr);
    UnlinkPiece(apart);
    delete apart;

    // On track a direction of 3600 is not the reverse of 1800.
    TrackPiece* left = Straight(37, 100, 100, 100, 3600);
    EXPECT_EQ(LinkPiece(t, left, 0), LINK_NO_REVERSE_END);
    UnlinkPiece(left);
    delete left;
    EXPECT_TRUE(LayoutIsConsistent());
}

TEST_F(PieceLinks, TargetEndThatIsNoEndIsRefused) {
    TrackPiece* t = Straight(100, 100, 163, 100, 0);
    TrackPiece* n = Straight(163, 100, 226, 100, 0);
    EXPECT_NE(LinkPiece(t, n, 2), 0);
    EXPECT_NE(LinkPiece(t, n, -1), 0);
    for (TrackPiece* l : n->link) EXPECT_EQ(l, nullptr);
}

// Off track: within 2 units in each axis the new end is pulled exactly onto
// the open end; 3 units is too far.
TEST_F(PieceLinks, OffTrackSnapTolerance) {
    struct Case {
        int dx, dy;
        bool joins;
    } cases[] = {
        {0, 0, true},  {1, 0, true},  {0, -1, true},  {2, 2, true},   {-2, -2, true},
        {3, 0, false}, {0, 3, false}, {-3, 1, false}, {2, -3, false},
    };
    for (const Case& c : cases) {
        ClearLayout();
        TrackPiece* s = Straight(100, 100, 100, 163, 2700);  // runs down to (100, 163)
        TrackPiece* n = Put(S_CURVE, {{100 + c.dx, 163 + c.dy, 900}, {160, 200, 0}});
        int r = LinkPiece(nullptr, n, 0);
        SCOPED_TRACE(::testing::Message() << "dx " << c.dx << " dy " << c.dy);
        EXPECT_TRUE(LayoutIsConsistent());
        if (c.joins) {
            EXPECT_EQ(r, 0);
            EXPECT_EQ(s->link[1], n);
            EXPECT_EQ(n->link[0], s);
            EXPECT_EQ(n->x[0], 100);
            EXPECT_EQ(n->y[0], 163);
            EXPECT_EQ(CurrentPiece, s);
            EXPECT_EQ(CurrentEnd, 1);
        } else {
            EXPECT_EQ(r, LINK_NOTHING_FOUND);
            EXPECT_EQ(s->link[1], nullptr);
            EXPECT_EQ(CurrentPiece, nullptr);
        }
    }
}

TEST_F(PieceLinks, OffTrackAloneFindsNothing) {
    TrackPiece* n = Straight(100, 100, 163, 100, 0);
    EXPECT_EQ(LinkPiece(nullptr, n, 0), LINK_NOTHING_FOUND);
}

// A straight snapped across its run moves as a whole, so it stays on the
// axis; snapped along its run it keeps its far end.
TEST_F(PieceLinks, SnappedStraightStaysOnItsAxis) {
    Straight(100, 100, 163, 100, 0);
    TrackPiece* n = Straight(165, 102, 228, 102, 0);
    ASSERT_EQ(LinkPiece(nullptr, n, 0), 0);
    EXPECT_EQ(n->x[0], 163);
    EXPECT_EQ(n->y[0], 100);
    EXPECT_EQ(n->x[1], 228);
    EXPECT_EQ(n->y[1], 100);
}

// The direction that ends the table (3600) and 0 both mean right: they face
// 1800 both in the off-track search and in the sweep.
TEST_F(PieceLinks, RightAsZeroOrAs3600) {
    struct Case {
        int oldAngle, newAngle;
        bool joins;
    } cases[] = {
        {3600, 1800, true}, {0, 1800, true},   {1800, 3600, true}, {1800, 0, true},    {900, 2700, true},
        {2700, 900, true},  {900, 900, false}, {3600, 0, false},   {1799, 3599, true}, {1799, 3600, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.oldAngle << " meets " << c.newAngle);
        // Off track.
        ClearLayout();
        TrackPiece* s = Put(S_CURVE, {{0, 0, 0}, {200, 200, c.oldAngle}});
        TrackPiece* n = Put(S_CURVE, {{201, 199, c.newAngle}, {300, 100, 900}});
        EXPECT_EQ(LinkPiece(nullptr, n, 0) == 0, c.joins);
        EXPECT_EQ(s->link[1] == n, c.joins);
        EXPECT_TRUE(LayoutIsConsistent());
        // The sweep, after an exact join of the new piece's other end.
        ClearLayout();
        TrackPiece* t = Straight(300, 300, 300, 200, 900);
        s = Put(S_CURVE, {{0, 0, 0}, {200, 200, c.oldAngle}});
        n = Put(S_CURVE, {{300, 200, 2700}, {201, 199, c.newAngle}});
        EXPECT_EQ(LinkPiece(t, n, 1), 0);
        EXPECT_EQ(s->link[1] == n, c.joins);
        EXPECT_EQ(n->link[1] == s, c.joins);
        EXPECT_TRUE(LayoutIsConsistent());
    }
}

// A straight that fills a gap closes it at both ends at once; the far end is
// pulled onto the second open end, and the end already joined stays on its
// partner rather than follow it across the run.
TEST_F(PieceLinks, SweepJoinsTheFarEndToo) {
    TrackPiece* left = Straight(0, 100, 63, 100, 0);
    TrackPiece* right = Straight(128, 101, 191, 101, 0);
    TrackPiece* n = Straight(63, 100, 126, 100, 0);
    ASSERT_EQ(LinkPiece(left, n, 1), 0);
    EXPECT_EQ(left->link[1], n);
    EXPECT_EQ(n->link[0], left);
    EXPECT_EQ(right->link[0], n);
    EXPECT_EQ(n->link[1], right);
    EXPECT_EQ(n->x[1], 128);
    EXPECT_EQ(n->y[1], 101);
    EXPECT_EQ(n->x[0], 63);
    EXPECT_EQ(n->y[0], 100);
    EXPECT_TRUE(LayoutIsConsistent());
    EXPECT_EQ(LinkBackEnd(n, 1), 0);
}

// Off track, the sweep also joins a second meeting end, and the piece found
// first becomes current.
TEST_F(PieceLinks, OffTrackJoinsTwoEndsAtOnce) {
    TrackPiece* left = Straight(0, 100, 63, 100, 0);
    TrackPiece* right = Straight(126, 100, 189, 100, 0);
    TrackPiece* n = Straight(64, 100, 127, 100, 0);
    ASSERT_EQ(LinkPiece(nullptr, n, 0), 0);
    EXPECT_EQ(CurrentPiece, right);  // newest first: the list holds right before left
    EXPECT_EQ(CurrentEnd, 0);
    EXPECT_EQ(n->link[1], right);
    EXPECT_EQ(n->link[0], left);
    EXPECT_EQ(n->x[0], 63);
    EXPECT_EQ(n->x[1], 126);
    EXPECT_TRUE(LayoutIsConsistent());
}

// One open end never takes two pieces.
TEST_F(PieceLinks, AnOpenEndJoinsOnce) {
    TrackPiece* s = Straight(0, 100, 63, 100, 0);
    TrackPiece* a = Straight(63, 100, 126, 100, 0);
    ASSERT_EQ(LinkPiece(s, a, 1), 0);
    TrackPiece* b = Straight(63, 100, 126, 100, 0);  // on top of a
    EXPECT_EQ(LinkPiece(nullptr, b, 0), LINK_NOTHING_FOUND);
    EXPECT_EQ(s->link[1], a);
    EXPECT_TRUE(LayoutIsConsistent());
}

struct AlignCase {
    int slot, end, axis, angle;
    int changed;  // the end that takes the coordinate, or -1
};

TEST_F(PieceLinks, KeepAlignedByType) {
    const AlignCase cases[] = {
        {S_STRAIGHT, 0, 1, 1800, 1},  {S_STRAIGHT, 1, 1, 0, 0},
        {S_STRAIGHT, 1, 1, 3600, 0},  {S_STRAIGHT, 0, 0, 900, 1},
        {S_STRAIGHT, 1, 0, 2700, 0},  {S_STRAIGHT, 0, 0, 1800, -1},  // along the run
        {S_STRAIGHT, 0, 1, 900, -1},                                 // along the run
        {S_STRAIGHT, 0, 1, 450, -1},                                 // not on an axis
        {S_UNCOUPLE, 0, 1, 1800, 1},  {S_UNCOUPLE, 1, 0, 900, 0},
        {S_SWITCH, 0, 1, 1800, 2},    {S_SWITCH, 2, 1, 0, 0},
        {S_SWITCH, 1, 1, 0, -1},      {S_CROSSOVER, 0, 1, 0, 1},
        {S_CROSSOVER, 1, 1, 1800, 0}, {S_CROSSOVER, 2, 0, 900, 3},
        {S_CROSSOVER, 3, 0, 2700, 2}, {S_CURVE, 0, 1, 1800, -1},
        {S_STRUCTURE, 0, 1, 0, -1},
    };
    for (const AlignCase& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "slot " << c.slot << " end " << c.end << " axis " << c.axis << " angle " << c.angle);
        TrackPiece* p = Put(c.slot, {{10, 10, 0}, {20, 20, 0}, {30, 30, 0}, {40, 40, 0}});
        p->angle[c.end] = int16_t(c.angle);
        p->x[c.end] = 99;
        p->y[c.end] = 99;
        KeepAligned(p, c.axis, c.end);
        for (int i = 0; i < 4; i++) {
            if (i == c.end) continue;
            int16_t want = int16_t(10 * (i + 1));
            int16_t* moved = c.axis == 0 ? p->x : p->y;
            int16_t* kept = c.axis == 0 ? p->y : p->x;
            EXPECT_EQ(moved[i], i == c.changed ? 99 : want) << "end " << i;
            EXPECT_EQ(kept[i], want) << "end " << i;
        }
    }
}

// After a move an end within 1 unit of a facing open end snaps onto it;
// 2 units stay apart.
TEST_F(PieceLinks, SnapLinksAfterAMove) {
    struct Case {
        int dx, dy;
        bool joins;
    } cases[] = {
        {0, 0, true}, {1, -1, true}, {-1, 1, true}, {2, 0, false}, {0, -2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "dx " << c.dx << " dy " << c.dy);
        ClearLayout();
        TrackPiece* fixedPiece = Straight(0, 100, 63, 100, 0);
        TrackPiece* moved = Straight(63 + c.dx, 100 + c.dy, 126 + c.dx, 100 + c.dy, 0);
        SnapLinks(moved);
        EXPECT_TRUE(LayoutIsConsistent());
        EXPECT_EQ(fixedPiece->link[1] == moved, c.joins);
        if (c.joins) {
            EXPECT_EQ(moved->x[0], 63);
            EXPECT_EQ(moved->y[0], 100);
            EXPECT_EQ(moved->x[1], 126 + c.dx);  // no alignment of the far end
            EXPECT_EQ(moved->y[1], 100 + c.dy);
        } else {
            EXPECT_EQ(moved->x[0], 63 + c.dx);
        }
    }
}

// A moved piece between two others joins both; joined ends are left alone.
TEST_F(PieceLinks, SnapLinksJoinsEveryOpenEnd) {
    TrackPiece* left = Straight(0, 100, 63, 100, 0);
    TrackPiece* right = Straight(126, 100, 189, 100, 0);
    TrackPiece* moved = Straight(64, 101, 127, 99, 0);
    SnapLinks(moved);
    EXPECT_EQ(moved->link[0], left);
    EXPECT_EQ(moved->link[1], right);
    EXPECT_TRUE(LayoutIsConsistent());
    TrackPiece* other = Put(S_STRAIGHT, {{126, 100, 0}, {300, 300, 900}});  // onto a joined end
    SnapLinks(other);
    EXPECT_EQ(other->link[0], nullptr);
    EXPECT_EQ(other->link[1], nullptr);
    EXPECT_EQ(right->link[0], moved);
}

// A structure stands off the track: a new piece is never joined to one of
// its corners, whether laid at one, put down near one, swept past one or
// moved onto one, and a structure itself joins nothing. Its corners face
// 0, so a piece's end facing 1800 at a corner would meet it exactly.
TEST_F(PieceLinks, NoJoinTakesAStructureCorner) {
    auto structureAt = [](int x, int y) {
        return Put(S_STRUCTURE, {{x, y, 0}, {x + 84, y, 0}, {x + 84, y + 42, 0}, {x, y + 42, 0}});
    };
    auto open = [](const TrackPiece* p) {
        for (const TrackPiece* l : p->link)
            if (l) return false;
        return true;
    };
    TrackPiece* st = structureAt(300, 100);

    TrackPiece* laid = Straight(300, 100, 363, 100, 0);
    EXPECT_EQ(LinkPiece(st, laid, 0), LINK_TARGET_JOINED);
    DiscardPiece(laid);

    TrackPiece* near = Straight(301, 101, 364, 101, 0);
    EXPECT_EQ(LinkPiece(nullptr, near, 0), LINK_NOTHING_FOUND);
    EXPECT_TRUE(open(near));
    DiscardPiece(near);

    // Joined at (400, 142) heading left, its far end lands on corner 2.
    TrackPiece* track = Straight(463, 142, 400, 142, 1800);
    TrackPiece* swept = Straight(400, 142, 384, 142, 1800);
    EXPECT_EQ(LinkPiece(track, swept, 1), 0);
    EXPECT_EQ(swept->link[0], track);
    EXPECT_EQ(swept->link[1], nullptr);

    TrackPiece* moved = Straight(385, 101, 448, 101, 0);  // 1 unit off corner 1
    SnapLinks(moved);
    EXPECT_TRUE(open(moved));
    SnapLinks(st);
    TrackPiece* second = structureAt(385, 142);  // corner 0 on swept's open end
    EXPECT_EQ(LinkPiece(nullptr, second, 0), LINK_NOTHING_FOUND);
    EXPECT_NE(LinkPiece(swept, second, 1), 0);
    EXPECT_TRUE(open(st));
    EXPECT_TRUE(open(second));
}

// What a walk may step into: a joined track piece; never an open end, an
// end the piece lacks, or a structure on either side of a link (as a
// damaged file joins them).
TEST_F(PieceLinks, JoinedTrackLeavesStructuresOut) {
    TrackPiece* a = Straight(100, 100, 163, 100, 0);
    TrackPiece* b = Straight(163, 100, 226, 100, 0);
    TrackPiece* st = Put(S_STRUCTURE, {{100, 100, 0}, {184, 100, 0}, {184, 142, 0}, {100, 142, 0}});
    a->link[1] = b, b->link[0] = a;
    a->link[0] = st, st->link[0] = a;
    EXPECT_EQ(JoinedTrack(a, 1), b);
    EXPECT_EQ(JoinedTrack(b, 1), nullptr);
    EXPECT_EQ(JoinedTrack(a, 0), nullptr);
    EXPECT_EQ(JoinedTrack(st, 0), nullptr);
    for (int end : {-1, 2, 4}) EXPECT_EQ(JoinedTrack(a, end), nullptr) << end;
    EXPECT_EQ(JoinedTrack(nullptr, 0), nullptr);
    EXPECT_TRUE(TakesJoins(a));
    EXPECT_FALSE(TakesJoins(st));
}

}  // namespace
