// Track definitions: the 52 key slots ("A"-"Z" 0-25, "a"-"z" 26-51) and
// the scratch slot behind them.
#pragma once
#include <cstdint>

enum TrackType : uint8_t {
    TRACK_STRAIGHT = 1, TRACK_CURVE = 2, TRACK_SWITCH = 3,
    TRACK_CROSSOVER = 4, TRACK_STRUCTURE = 5, TRACK_UNCOUPLE = 6
};

// Lengths and radii in hundredths of an inch, arcs in tenths of a degree.
struct TrackDef {
    char key;
    uint8_t type;
    int16_t value1;
    int16_t value2;
    TrackDef* ext;   // third measurement of a switch or crossover, or null
};

constexpr int TRACK_KEY_COUNT = 52;
constexpr int ScratchDefSlot = 52;
constexpr int MAX_TRACK_LENGTH = 9900;   // 99.00 in
constexpr int MAX_TRACK_ARC = 1799;      // 179.9 degrees

extern TrackDef* TrackKeys[TRACK_KEY_COUNT + 1];
extern bool DefinitionsChanged;
extern int16_t KeysNotOverlaid;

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
