// Placing one piece of each type, against two trivial anchors in the same
// run: one Cos10 call and copying a piece record. Each iteration turns the
// entry direction on, so every quadrant and wrap is taken.
#include <benchmark/benchmark.h>

#include "pieces/piece_geometry.h"
#include "state/piece.h"
#include "state/track_def.h"
#include "state/view.h"

namespace {

enum BenchSlot { B_STRAIGHT, B_CURVE, B_SWITCH, B_CROSSOVER, B_STRUCTURE };

void DefineKeys() {
    ClearTrackKeys();
    ResetDesignView();
    TrackKeys[B_STRAIGHT] = NewTrackDef('A', TRACK_STRAIGHT, 900, 0);
    TrackKeys[B_CURVE] = NewTrackDef('B', TRACK_CURVE, 1800, 300);
    TrackKeys[B_SWITCH] = NewTrackDef('C', TRACK_SWITCH, 2000, 150);
    TrackKeys[B_SWITCH]->ext = NewTrackDef('C', TRACK_SWITCH, 900, 0);
    TrackKeys[B_CROSSOVER] = NewTrackDef('D', TRACK_CROSSOVER, 600, 300);
    TrackKeys[B_CROSSOVER]->ext = NewTrackDef('D', TRACK_CROSSOVER, 600, 0);
    TrackKeys[B_STRUCTURE] = NewTrackDef('E', TRACK_STRUCTURE, 1200, 600);
}

int NextDirection(int c) { return c >= 3600 ? c - 3593 : c + 7; }

void BM_Cos10(benchmark::State& state) {
    int c = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Cos10(c));
        c = NextDirection(c);
    }
}

void BM_CopyPiece(benchmark::State& state) {
    TrackPiece from{}, to{};
    for (auto _ : state) {
        benchmark::DoNotOptimize(&from);
        to = from;
        benchmark::DoNotOptimize(&to);
    }
}

template <class Place> void Run(benchmark::State& state, int slot, Place place) {
    DefineKeys();
    TrackPiece p{};
    p.keyIndex = uint8_t(slot);
    int c = 0;
    for (auto _ : state) {
        place(c, &p);
        benchmark::DoNotOptimize(&p);
        c = NextDirection(c);
    }
    ClearTrackKeys();
}

void BM_PlaceStraight(benchmark::State& state) {
    Run(state, B_STRAIGHT, [](int c, TrackPiece* p) { PlaceStraight(300, 200, c, p); });
}

void BM_PlaceCurve(benchmark::State& state) {
    Run(state, B_CURVE, [](int c, TrackPiece* p) { PlaceCurve(300, 200, c, int16_t(c & 1 ? 1 : -1), p); });
}

void BM_PlaceCrossover(benchmark::State& state) {
    Run(state, B_CROSSOVER, [](int c, TrackPiece* p) { PlaceCrossover(300, 200, c, c & 1 ? 1 : -1, p); });
}

void BM_PlaceStructure(benchmark::State& state) {
    Run(state, B_STRUCTURE, [](int c, TrackPiece* p) { PlaceStructure(300, 200, c, p); });
}

// Argument: the entry, 1 Bottom, 2 Top, 3 turnOut.
void BM_PlaceSwitch(benchmark::State& state) {
    const int entry = int(state.range(0));
    Run(state, B_SWITCH, [entry](int c, TrackPiece* p) {
        PlaceSwitch(300, 200, c, int16_t(c & 1 ? 1 : -1), entry, p);
    });
}

}  // namespace

BENCHMARK(BM_Cos10);
BENCHMARK(BM_CopyPiece);
BENCHMARK(BM_PlaceStraight);
BENCHMARK(BM_PlaceCurve);
BENCHMARK(BM_PlaceCrossover);
BENCHMARK(BM_PlaceStructure);
BENCHMARK(BM_PlaceSwitch)->Arg(SWITCH_ENTRY_BOTTOM)->Arg(SWITCH_ENTRY_TOP)->Arg(SWITCH_ENTRY_TURNOUT);

BENCHMARK_MAIN();
