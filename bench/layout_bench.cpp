// Loading and saving layout files: the largest layout the format can
// number (32,766 pieces) and a typical one (400 pieces of 20 keys). Save
// is timed twice: building the file image alone, and the whole atomic save
// with its fsync and rename.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "pieces/piece_list.h"
#include "platform/script.h"
#include "state/piece.h"
#include "state/settings.h"
#include "state/track_def.h"
#include "storage/layout_reader.h"
#include "storage/layout_writer.h"

namespace {

// A chain of straights and curves of 20 keys, every piece joined to the
// one before it.
void MakeLayout(int pieces) {
    ClearLayout();
    ClearTrackKeys();
    for (int k = 0; k < 20; k++) {
        char key = IndexToKey(k);
        TrackKeys[k] = NewTrackDef(key, k % 3 == 2 ? TRACK_SWITCH : (k % 2 ? TRACK_CURVE : TRACK_STRAIGHT),
                                   int16_t(900 + k), int16_t(k % 2 ? 300 : 0));
        if (TrackKeys[k]->type == TRACK_SWITCH) TrackKeys[k]->ext = NewTrackDef(key, TRACK_SWITCH, 900, 0);
    }
    TrackPiece* before = nullptr;
    for (int i = 0; i < pieces; i++) {
        TrackPiece* p = CreatePiece();
        p->keyIndex = uint8_t(i % 20);
        p->hand = i % 2 ? 1 : -1;
        for (int e = 0; e < 4; e++) {
            p->x[e] = int16_t(i % 1300 + e);
            p->y[e] = int16_t(i / 1300 * 50 + e);
            p->angle[e] = int16_t(e * 900);
        }
        if (before) {
            p->link[0] = before;
            before->link[1] = p;
        }
        before = p;
    }
    Settings.workWidthFt = 16;
    Settings.workDepthFt = 16;
    Settings.railCount = 3;
    Settings.railSeparation = 138;
}

std::string TempPath() {
    const char* dir = std::getenv("TMPDIR");
    return std::string(dir && *dir ? dir : "/tmp") + "/dvn_layout_bench.TRN";
}

void BM_BuildImage(benchmark::State& state) {
    MakeLayout(int(state.range(0)));
    std::string image;
    for (auto _ : state) {
        BuildLayoutImage(image);
        benchmark::DoNotOptimize(image.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(image.size()));
}

void BM_SaveLayout(benchmark::State& state) {
    MakeLayout(int(state.range(0)));
    std::string path = TempPath();
    for (auto _ : state) benchmark::DoNotOptimize(SaveLayout(path));
    unlink(path.c_str());
}

void BM_LoadLayoutFile(benchmark::State& state) {
    MakeLayout(int(state.range(0)));
    std::string path = TempPath();
    SaveLayout(path);
    char message[LAYOUT_MESSAGE_SIZE];
    for (auto _ : state) {
        if (!LoadLayoutFile(path, message)) state.SkipWithError(message);
    }
    unlink(path.c_str());
}

void BM_LoadLayoutFromMemory(benchmark::State& state) {
    MakeLayout(int(state.range(0)));
    std::string image;
    BuildLayoutImage(image);
    char message[LAYOUT_MESSAGE_SIZE];
    for (auto _ : state) {
        std::FILE* f = fmemopen(image.data(), image.size(), "rb");
        if (!LoadLayout(f, message)) state.SkipWithError(message);
        std::fclose(f);
    }
}

}  // namespace

BENCHMARK(BM_BuildImage)->Arg(400)->Arg(MAX_LAYOUT_PIECES)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveLayout)->Arg(400)->Arg(MAX_LAYOUT_PIECES)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadLayoutFile)->Arg(400)->Arg(MAX_LAYOUT_PIECES)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadLayoutFromMemory)->Arg(400)->Arg(MAX_LAYOUT_PIECES)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    pc::script::ResetPlatform();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    ClearLayout();
    ClearTrackKeys();
    return 0;
}
