#include "pieces/facing_ends.h"

#include <vector>

#include "pieces/piece_fixture.h"

namespace {

using FacingEnds = PieceTest;

constexpr FacingRule NEAR3{3, true};

// Every facing end, in the order the search gives them.
std::vector<FacingEnd> AllFacing(const TrackPiece* p, FacingRule rule) {
    std::vector<FacingEnd> found;
    for (FacingEnd f = NextFacingEnd(FirstPiece, p, rule); f.piece; f = NextFacingEnd(FirstPiece, p, rule, f))
        found.push_back(f);
    return found;
}

// List order first (newest piece first), then the other piece's ends, then
// the piece's own; joined ends, the piece itself and structures are passed.
TEST_F(FacingEnds, FoundInListThenEndOrder) {
    TrackPiece* older = Straight(100, 100, 163, 100, 0);   // end 1 at (163,100) facing right
    TrackPiece* joined = Straight(163, 100, 226, 100, 0);  // both its ends face the probe's
    TrackPiece* structure = Put(S_STRUCTURE, {{163, 100, 0}, {226, 100, 0}, {226, 142, 0}, {163, 142, 0}});
    TrackPiece* newer = Straight(289, 101, 226, 101, 1800);  // end 1 at (226,101) facing left
    // The probe: end 0 at (163,100) facing left, end 1 at (226,100) facing right.
    TrackPiece* probe = Straight(163, 100, 226, 100, 0);
    joined->link[0] = older;  // a one-sided join is enough to close an end for the search
    joined->link[1] = older;
    (void)structure;

    std::vector<FacingEnd> found = AllFacing(probe, NEAR3);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].piece, newer);
    EXPECT_EQ(found[0].end, 1);
    EXPECT_EQ(found[0].ownEnd, 1);
    EXPECT_EQ(found[1].piece, older);
    EXPECT_EQ(found[1].end, 1);
    EXPECT_EQ(found[1].ownEnd, 0);

    // An own end that is joined is not searched from; a structure finds nothing.
    probe->link[1] = older;
    found = AllFacing(probe, NEAR3);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].piece, older);
    probe->link[1] = nullptr;
    EXPECT_EQ(NextFacingEnd(FirstPiece, structure, NEAR3).piece, nullptr);
    joined->link[0] = joined->link[1] = nullptr;
}

// The reach is exclusive, and 3600 counts as 0 on the unreversed side only:
// the rule says which side that is.
TEST_F(FacingEnds, ReachAndRightAsZero) {
    TrackPiece* other = Put(S_STRAIGHT, {{0, 0, 1800}, {100, 100, 3600}});
    struct Case {
        int dx;
        int angle;
        bool reverseOwn;
        bool found;
    } cases[] = {
        {2, 1800, true, true},  {3, 1800, true, false},    // reverse(1800) = 0 = 3600 taken as 0
        {0, 1800, false, true},                            // reverse(3600) = 1800
        {0, 3600, true, false}, {0, 3600, false, false},   // two ends facing the same way
        {0, -1800, true, true}, {0, -1800, false, false},  // a damaged direction: reverse(-1800) = 0
        {0, 5400, true, false},                            // reverse(5400) = 3600, and 3600 is taken as 0
    };
    for (const Case& c : cases) {
        TrackPiece* p = Put(S_STRAIGHT, {{100 + c.dx, 100, c.angle}, {500, 500, 900}});
        FacingEnd f = NextFacingEnd(FirstPiece, p, FacingRule{3, c.reverseOwn});
        EXPECT_EQ(f.piece == other && f.end == 1 && f.ownEnd == 0, c.found)
            << c.dx << " " << c.angle << " " << c.reverseOwn;
        UnlinkPiece(p);
        delete p;
    }
}

}  // namespace
