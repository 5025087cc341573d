#include "pieces/piece_links.h"

#include <cstdlib>

#include "pieces/piece_ends.h"
#include "state/track_def.h"

namespace {

// Off-track joins and the sweep pull an end in from up to 2 units away; a
// moved group snaps only within 1 unit.
constexpr int JOIN_REACH = 3;
constexpr int SNAP_REACH = 2;

// 3600 and 0 both point right; comparisons treat 3600 as 0 on one side.
int16_t RightAsZero(int16_t a) { return a == 3600 ? 0 : a; }

bool EndsNear(const TrackPiece* a, int i, const TrackPiece* b, int j, int reach) {
    return std::abs(a->x[i] - b->x[j]) < reach && std::abs(a->y[i] - b->y[j]) < reach;
}

void Join(TrackPiece* a, int i, TrackPiece* b, int j) {
    a->link[i] = b;
    b->link[j] = a;
}

// Pulls end k of the new piece exactly onto end j of s, keeping a piece that
// runs along an axis straight.
void SnapOnto(TrackPiece* newPiece, int k, const TrackPiece* s, int j) {
    if (k < 0 || k > 3 || j < 0 || j > 3) return;
    bool acrossX = newPiece->x[k] != s->x[j];
    bool acrossY = newPiece->y[k] != s->y[j];
    newPiece->x[k] = s->x[j];
    newPiece->y[k] = s->y[j];
    if (acrossX) KeepAligned(newPiece, 0, k);
    if (acrossY) KeepAligned(newPiece, 1, k);
}

// Joins every further open end that the new piece happens to meet.
void SweepOpenEnds(TrackPiece* newPiece) {
    int newEnds = PieceEndCount(newPiece);
    for (TrackPiece* c = FirstPiece; c; c = c->next) {
        if (c == newPiece || !TakesJoins(c)) continue;
        int ends = PieceEndCount(c);
        for (int j = 0; j < ends; j++) {
            if (c->link[j]) continue;
            for (int k = 0; k < newEnds; k++) {
                if (newPiece->link[k]) continue;
                if (ReverseDirection(c->angle[j]) != RightAsZero(newPiece->angle[k])) continue;
                if (!EndsNear(c, j, newPiece, k, JOIN_REACH)) continue;
                SnapOnto(newPiece, k, c, j);
                Join(c, j, newPiece, k);
                break;  // end j of c is taken now
            }
        }
    }
}

int LinkAtTarget(TrackPiece* target, TrackPiece* newPiece, int targetEnd) {
    // An index that is not an end of the target cannot be joined.
    if (targetEnd < 0 || targetEnd >= PieceEndCount(target)) return LINK_TARGET_JOINED;
    if (!TakesJoins(target) || target->link[targetEnd]) return LINK_TARGET_JOINED;
    if (!TakesJoins(newPiece)) return LINK_NO_REVERSE_END;
    int16_t facing = ReverseDirection(target->angle[targetEnd]);
    int newEnds = PieceEndCount(newPiece);
    int k = 0;
    while (k < newEnds && (newPiece->angle[k] != facing || newPiece->link[k])) k++;
    if (k == newEnds) return LINK_NO_REVERSE_END;
    if (newPiece->x[k] != target->x[targetEnd] || newPiece->y[k] != target->y[targetEnd])
        return LINK_NOT_AT_TARGET;
    Join(target, targetEnd, newPiece, k);
    SweepOpenEnds(newPiece);
    return 0;
}

int LinkOffTrack(TrackPiece* newPiece) {
    if (!TakesJoins(newPiece)) return LINK_NOTHING_FOUND;
    int newEnds = PieceEndCount(newPiece);
    for (TrackPiece* s = FirstPiece; s; s = s->next) {
        if (s == newPiece || !TakesJoins(s)) continue;
        int ends = PieceEndCount(s);
        for (int j = 0; j < ends; j++) {
            if (s->link[j]) continue;
            for (int k = 0; k < newEnds; k++) {
                if (newPiece->link[k]) continue;
                if (ReverseDirection(newPiece->angle[k]) != RightAsZero(s->angle[j])) continue;
                if (!EndsNear(s, j, newPiece, k, JOIN_REACH)) continue;
                SnapOnto(newPiece, k, s, j);
                CurrentPiece = s;
                CurrentEnd = int16_t(j);
                Join(s, j, newPiece, k);
                SweepOpenEnds(newPiece);
                return 0;
            }
        }
    }
    return LINK_NOTHING_FOUND;
}

}  // namespace

int LinkBackEnd(const TrackPiece* p, int end) {
    if (!p || end < 0 || end > 3 || !p->link[end]) return -1;
    const TrackPiece* q = p->link[end];
    // Two pieces may be joined at two pairs of ends; then the back end is
    // the one that lies on this end.
    int first = -1;
    for (int j = 0; j < 4; j++) {
        if (q->link[j] != p) continue;
        if (q->x[j] == p->x[end] && q->y[j] == p->y[end]) return j;
        if (first < 0) first = j;
    }
    return first;
}

bool TakesJoins(const TrackPiece* p) { return p && PieceType(p) != TRACK_STRUCTURE; }

TrackPiece* JoinedTrack(const TrackPiece* p, int end) {
    if (!TakesJoins(p) || end < 0 || end >= PieceEndCount(p)) return nullptr;
    TrackPiece* n = p->link[end];
    return TakesJoins(n) ? n : nullptr;
}

int LinkPiece(TrackPiece* target, TrackPiece* newPiece, int targetEnd) {
    if (!newPiece) return target ? LINK_NO_REVERSE_END : LINK_NOTHING_FOUND;
    return target ? LinkAtTarget(target, newPiece, targetEnd) : LinkOffTrack(newPiece);
}

void KeepAligned(TrackPiece* p, int axis, int end) {
    if (!p || end < 0 || end > 3) return;
    int16_t a = p->angle[end];
    bool horizontal = a == 0 || a == 1800 || a == 3600;
    bool vertical = a == 900 || a == 2700;
    // Only a snap across the run bends the piece.
    if (!(horizontal && axis == 1) && !(vertical && axis == 0)) return;
    int partner = -1;
    switch (PieceType(p)) {
    case TRACK_STRAIGHT:
    case TRACK_UNCOUPLE:
        if (end <= 1) partner = end ^ 1;
        break;
    case TRACK_SWITCH:  // the straight route only
        if (end == 0) partner = 2;
        if (end == 2) partner = 0;
        break;
    case TRACK_CROSSOVER:
        partner = end ^ 1;
        break;
    default:
        break;
    }
    // A partner already joined stays on the end it is joined to: moving it
    // would part the two ends of that join.
    if (partner < 0 || p->link[partner]) return;
    if (axis == 0)
        p->x[partner] = p->x[end];
    else
        p->y[partner] = p->y[end];
}

void SnapLinks(TrackPiece* p) {
    if (!TakesJoins(p)) return;
    int ends = PieceEndCount(p);
    int open = 0;
    for (int k = 0; k < ends; k++)
        if (!p->link[k]) open++;
    if (open == 0) return;
    for (TrackPiece* c = FirstPiece; c; c = c->next) {
        if (c == p || !TakesJoins(c)) continue;
        int cEnds = PieceEndCount(c);
        for (int j = 0; j < cEnds; j++) {
            if (c->link[j]) continue;
            for (int k = 0; k < ends; k++) {
                if (p->link[k]) continue;
                if (ReverseDirection(p->angle[k]) != RightAsZero(c->angle[j])) continue;
                if (!EndsNear(p, k, c, j, SNAP_REACH)) continue;
                p->x[k] = c->x[j];
                p->y[k] = c->y[j];
                Join(c, j, p, k);
                if (--open == 0) return;
                break;  // end j of c is taken now
            }
        }
    }
}
