// Track keys of every type for the benchmarks, in slots 0 to 5.
#pragma once
#include "state/track_def.h"

enum BenchSlot { B_STRAIGHT, B_CURVE, B_SWITCH, B_CROSSOVER, B_STRUCTURE, B_UNCOUPLE, B_SLOTS };

inline void DefineBenchKeys() {
    ClearTrackKeys();
    TrackKeys[B_STRAIGHT] = NewTrackDef('A', TRACK_STRAIGHT, 900, 0);
    TrackKeys[B_CURVE] = NewTrackDef('B', TRACK_CURVE, 1800, 300);
    TrackKeys[B_SWITCH] = NewTrackDef('C', TRACK_SWITCH, 2000, 150);
    TrackKeys[B_SWITCH]->ext = NewTrackDef('C', TRACK_SWITCH, 900, 0);
    TrackKeys[B_CROSSOVER] = NewTrackDef('D', TRACK_CROSSOVER, 600, 300);
    TrackKeys[B_CROSSOVER]->ext = NewTrackDef('D', TRACK_CROSSOVER, 600, 0);
    TrackKeys[B_STRUCTURE] = NewTrackDef('E', TRACK_STRUCTURE, 1200, 600);
    TrackKeys[B_UNCOUPLE] = NewTrackDef('F', TRACK_UNCOUPLE, 500, 0);
}
