#include "pieces/facing_ends.h"

#include <cstdlib>

#include "pieces/piece_ends.h"
#include "pieces/piece_links.h"

namespace {

constexpr int HALF_CIRCLE = 1800;
constexpr int RIGHT_AGAIN = 3600;      // points right as 0 does
constexpr int NO_DIRECTION = 1 << 20;  // no 16-bit direction is this

// 3600 and 0 both point right; the unreversed side takes 3600 as 0.
int RightAsZero(int a) { return a == RIGHT_AGAIN ? 0 : a; }

// An open end of the searched piece and the two directions (or one twice)
// that a facing end may show, worked out once so that the loop over the
// layout compares plain values. ReverseDirection(a) is a + 1800 below 1800
// and a - 1800 from there on, which no 16-bit a takes out of range.
struct OwnEnd {
    int x, y;
    int facing[2];
    int end;
};

OwnEnd OwnEndOf(const TrackPiece* p, int k, bool reverseOwn) {
    OwnEnd e{p->x[k], p->y[k], {NO_DIRECTION, NO_DIRECTION}, k};
    if (reverseOwn) {
        // RightAsZero(a) == r: a is r (never 3600, which counts as 0), or
        // 3600 when r is 0.
        int r = ReverseDirection(p->angle[k]);
        if (r != RIGHT_AGAIN) e.facing[0] = r;
        e.facing[1] = r == 0 ? RIGHT_AGAIN : e.facing[0];
    } else {
        // ReverseDirection(a) == f: a is f - 1800 below 1800, or f + 1800
        // from 1800 on.
        int f = RightAsZero(p->angle[k]);
        if (f - HALF_CIRCLE < HALF_CIRCLE) e.facing[0] = f - HALF_CIRCLE;
        if (f + HALF_CIRCLE >= HALF_CIRCLE) e.facing[1] = f + HALF_CIRCLE;
    }
    return e;
}

}  // namespace

FacingEnd NextFacingEnd(TrackPiece* first, const TrackPiece* p, FacingRule rule, FacingEnd after) {
    if (!TakesJoins(p)) return {};
    OwnEnd own[4];
    int owned = 0;
    const int ownEnds = PieceEndCount(p);
    for (int k = 0; k < ownEnds; k++)
        if (!p->link[k]) own[owned++] = OwnEndOf(p, k, rule.reverseOwn);
    if (owned == 0) return {};
    TrackPiece* c = after.piece ? after.piece : first;
    int j = after.piece ? after.end + 1 : 0;
    for (; c; c = c->next, j = 0) {
        if (c == p || !TakesJoins(c)) continue;
        const int ends = PieceEndCount(c);
        for (; j < ends; j++) {
            if (c->link[j]) continue;
            const int a = c->angle[j];
            for (int i = 0; i < owned; i++) {
                const OwnEnd& e = own[i];
                if ((a == e.facing[0] || a == e.facing[1]) && std::abs(e.x - c->x[j]) < rule.reach
                    && std::abs(e.y - c->y[j]) < rule.reach)
                    return {c, j, e.end};
            }
        }
    }
    return {};
}
