// Where a piece's points, directions and arc centre lie, from its key's
// definition, an entry point and an entry direction.
//
// All of it is integer fixed point on one table of sines scaled by 8192, so
// a piece placed twice from the same input lands on the same world units and
// a piece chained to another starts exactly where the other ends. Lengths
// become world units with 7 fraction bits once; every offset is one
// multiply, add and shift.
//
// Entry points are view-relative, as the design cursor gives them (world =
// x + View.scrollX, y + View.scrollY); directions are tenths of a degree.
// Every Place routine does nothing and returns false when the piece's slot
// holds no definition, one of another type, or (switch, crossover) one
// without its extension.
#pragma once
#include <array>
#include <cstdint>
#include <optional>

#include "state/piece.h"
#include "state/track_def.h"

constexpr int SIN_TABLE_ENTRIES = 901;  // 0.0 to 90.0 degrees
constexpr int SIN_SCALE = 8192;         // table values are sines times this
constexpr int FULL_CIRCLE = 3600;       // tenths of a degree

// Entry i: the nearest integer to 8192 x sin(i / 10 degrees).
extern const std::array<int16_t, SIN_TABLE_ENTRIES> SinTable;

// Cosine and sine of a direction in tenths of a degree, any value, scaled
// by 8192. The direction is first brought into 0-3600 (3600 stays 3600).
int Cos10(int a);
int Sin10(int a);

// A definition value in hundredths of an inch as world units with 7
// fraction bits at a view scale: (v x scale x 128 + 50) / 100. The form
// without a scale takes the current View.viewScale.
int32_t ScaledLengthAt(int16_t value, int scale);
int32_t ScaledLength(int16_t value);

// The offset of a scaled length along table value t (a Cos10 or Sin10
// result): the magnitude, rounded half up, with the sign of the length.
// The half form moves by half the length (the crossing straight).
int32_t OffsetAlong(int32_t length, int t);
int32_t HalfOffsetAlong(int32_t length, int t);

struct WorldPoint {
    int16_t x, y;
};

// The point moved by a scaled length in direction a (y grows downward, so
// an upward direction lowers y). MovePointHalf moves by half the length.
WorldPoint MovePoint(WorldPoint from, int32_t length, int a);
WorldPoint MovePointHalf(WorldPoint from, int32_t length, int a);

// Exchanges two 16-bit values.
void SwapWords(int16_t& a, int16_t& b);

// How a switch is entered.
enum SwitchEntry : int {
    SWITCH_ENTRY_BOTTOM = 1,   // at the points end
    SWITCH_ENTRY_TOP = 2,      // at the straight route's far end
    SWITCH_ENTRY_TURNOUT = 3,  // at the curved route's far end
};

// Placing as values: a piece's ends, their directions, its sense and its
// arc centre from its definition's measurements, an entry point in world
// units, an entry direction and a view scale. These read nothing of the
// layout, the view or the keys, and allocate nothing. Each fills in only
// what its type has (below); the rest of the result is 0.
struct PieceMeasures {
    int16_t value1 = 0;     // length, radius or width
    int16_t value2 = 0;     // arc, crossing angle or depth
    int16_t extValue1 = 0;  // the extension's length: a switch's straight
                            // route, a crossover's crossing straight
};

// The measurements of a definition; extValue1 is 0 without an extension.
PieceMeasures MeasuresOf(const TrackDef& def);

struct PlacedPiece {
    WorldPoint at[4];
    int16_t angle[4];
    int16_t hand;
    WorldPoint centre;
};

// Straight and uncouple: ends and directions 0 and 1.
PlacedPiece StraightPlacement(const PieceMeasures& m, WorldPoint entry, int c, int scale);

// Curve: ends and directions 0 and 1, the sense and the arc centre.
PlacedPiece CurvePlacement(const PieceMeasures& m, WorldPoint entry, int c, int16_t hand, int scale);

// Crossover: ends and directions 0 to 3.
PlacedPiece CrossoverPlacement(const PieceMeasures& m, WorldPoint entry, int c, int acuteSide, int scale);

// Switch: ends 0 to 2 with their directions, the sense in hand and in
// angle[3], and the centre of the turnout arc; nothing for an entry point
// that is none of SWITCH_ENTRY_*.
std::optional<PlacedPiece> SwitchPlacement(const PieceMeasures& m, WorldPoint entry, int c, int16_t hand,
                                           int entryPoint, int scale);

// Structure: the four corners; no directions.
PlacedPiece StructurePlacement(const PieceMeasures& m, WorldPoint entry, int c, int scale);

// The placing routines below put the result into the piece, taking the
// definition from the piece's slot, the entry point (view-relative) and
// the scale from the view. Each is true when it placed the piece, false
// with the piece unchanged when the slot holds no definition of its types
// (for the switch, see there).

// Straight and uncouple: end 0 at the entry point facing back, end 1 one
// length ahead in direction c.
bool PlaceStraight(int x, int y, int c, TrackPiece* p);

// Curve of the definition's radius and arc; hand above 0 turns left, else
// right. Sets hand, the arc centre and ends 0 and 1.
bool PlaceCurve(int x, int y, int c, int16_t hand, TrackPiece* p);

// Crossover: ends 0 and 1 are the main straight from the entry point; ends
// 2 and 3 the other straight, crossing it at its middle at the definition's
// angle on the acute side (acuteSide below 0 is "Right", else "Left").
bool PlaceCrossover(int x, int y, int c, int acuteSide, TrackPiece* p);

// Structure: the four corners of its rectangle, the entry point being the
// corner that is upper-left when c is 0. Directions are left alone.
bool PlaceStructure(int x, int y, int c, TrackPiece* p);

// Switch: end 0 the points, 1 the turnout (curved route) end, 2 the straight
// route end; the cursor's point is end 0, 2 or 1 by entry. hand (above 0
// left, else right) is the sense of the curved route seen from the points
// and is kept in hand and angle[3]; the centre is that of the turnout arc.
// True when placed. False with the piece unchanged when its slot holds no
// switch with an extension, or when the memory that a switch is placed with
// cannot be had ("Not enough memory to create switch." is shown); false
// with only the sense kept in angle[3] for an entry that is none of
// SWITCH_ENTRY_*.
bool PlaceSwitch(int x, int y, int c, int16_t hand, int entryPoint, TrackPiece* p);
