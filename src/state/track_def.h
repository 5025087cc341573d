// Track definitions: the 52 key slots ("A"-"Z" 0-25, "a"-"z" 26-51) and
// the scratch slot behind them.
#pragma once
#include <cstdint>

#include "state/layout_document.h"

enum TrackType : uint8_t {
    TRACK_STRAIGHT = 1,
    TRACK_CURVE = 2,
    TRACK_SWITCH = 3,
    TRACK_CROSSOVER = 4,
    TRACK_STRUCTURE = 5,
    TRACK_UNCOUPLE = 6
};

// Lengths and radii in hundredths of an inch, arcs in tenths of a degree.
struct TrackDef {
    char key;
    uint8_t type;
    int16_t value1;
    int16_t value2;
    TrackDef* ext;  // third measurement of a switch or crossover, or null
};

constexpr int MAX_TRACK_LENGTH = 9900;  // 99.00 in
constexpr int MAX_TRACK_ARC = 1799;     // 179.9 degrees

// Frees every definition and leaves all slots null.
void ClearTrackKeys();

// "A"-"Z" give 0-25, "a"-"z" 26-51; any other character -1.
int KeyToIndex(int key);
// The letter of slot 0-51.
char IndexToKey(int slot);

// A definition on the heap with no extension; null when memory is out (the
// caller shows its own error box). Free it with FreeTrackDef.
TrackDef* NewTrackDef(char key, uint8_t type, int16_t value1, int16_t value2);
// Frees a definition and its extension; null is allowed.
void FreeTrackDef(TrackDef* def);

// A definition with a measurement of 0 is no track piece: nothing to lay
// and nothing to see, yet counted. So a straight, uncoupler or structure
// side of 0.00, a curve of radius or arc 0, and a switch or crossover with
// any of its three measurements 0 are never kept. The first such
// measurement in the edit form's row order as the user reads it ("a length
// of 0.00", "a radius of 0.00", "an arc of 0.0" and the degree sign, "a
// side of 0.00"), or null when every measurement has a size. A switch or
// crossover without its third measurement record is judged by the two it
// has; a type outside 1-6 is no definition to judge.
const char* ZeroSizeMeasurement(const TrackDef& def);
inline bool IsZeroSizeDefinition(const TrackDef& def) { return ZeroSizeMeasurement(def) != nullptr; }
