// Joining placed pieces at their ends.
#pragma once
#include "state/piece.h"

// LinkPiece results besides 0.
constexpr int LINK_TARGET_JOINED = -1;   // the target end is already joined
constexpr int LINK_NO_REVERSE_END = -2;  // no end of the new piece faces it
constexpr int LINK_NOT_AT_TARGET = -3;   // the facing end is elsewhere
constexpr int LINK_NOTHING_FOUND = -4;   // off track: no open end matched

// The end of p.link[end] that is joined back to p, or -1 when end is open.
int LinkBackEnd(const TrackPiece* p, int end);

// Whether p's ends take joins: every track piece's do, a structure's
// corners never (a structure stands off the track).
bool TakesJoins(const TrackPiece* p);

// The piece that the track runs on into from end `end` of p: p.link[end],
// or null when that end is open or is none of p's, and when p or the piece
// joined there is a structure. Only a damaged file joins a structure, and
// no walk may go into one: it has no end to leave by.
TrackPiece* JoinedTrack(const TrackPiece* p, int end);

// Joins newPiece (the head of the list) to the layout. With a target, at
// targetEnd of target, exactly; without one, to the first open end of the
// layout that it meets within 2 units (making that piece and end current).
// Then every other open end that the new piece meets is joined as well.
// No structure's corner is ever joined: a structure as target or as new
// piece is refused (LINK_TARGET_JOINED, LINK_NO_REVERSE_END or, off the
// track, LINK_NOTHING_FOUND) and the searches pass structures by.
// Returns 0 or one of the LINK_ results above.
int LinkPiece(TrackPiece* target, TrackPiece* newPiece, int targetEnd);

// Moves every end of p and its centre by (dx, dy) world units, as a group
// is moved; a move by nothing is no change.
void MovePiece(TrackPiece* p, int dx, int dy);

// After coordinate `axis` (0 = x, 1 = y) of end `end` was snapped, copies it
// to the partner end of a piece that runs exactly along an axis, so that the
// piece stays straight on it. A partner end that is joined is not moved.
void KeepAligned(TrackPiece* p, int axis, int end);

// Joins the open ends of p that, after a move, lie within 1 unit of a facing
// open end of another piece, pulling p's end exactly onto it. Structures
// are left out on both sides.
void SnapLinks(TrackPiece* p);
