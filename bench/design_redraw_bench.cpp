// Redrawing the design view on VGA: the grid alone, and the grid with a
// 5,000-piece layout, against one bar() over the design area in the same
// run. The layout is spread over a 16 x 16 ft work area (about a ninth of
// it in view), or packed into the view (every piece drawn).
#include <benchmark/benchmark.h>

#include "bench_design_area.h"
#include "bench_layout.h"

#include "design/design_layout.h"
#include "design/view_grid.h"
#include "pieces/layout_drawing.h"
#include "pieces/piece_geometry.h"
#include "pieces/piece_list.h"
#include "platform/display.h"
#include "platform/graphics.h"
#include "platform/script.h"
#include "state/piece.h"
#include "state/program_state.h"
#include "state/settings.h"
#include "state/track_def.h"
#include "state/view.h"
#include "ui/screen_mode.h"

namespace g = pc::bgi;

namespace {

constexpr int PIECES = 5000;

// The mixed layout placed with the scroll at 0.
void MakeLayout(int width, int depth) {
    View.scrollX = 0, View.scrollY = 0;
    MakeMixedLayout(PIECES, width, depth);
}

// The anchor: one solid bar over the whole design area.
void BM_BarOverDesignArea(benchmark::State& state) {
    StartDesignArea();
    g::setfillstyle(g::SOLID_FILL, g::BLUE);
    for (auto _ : state) g::bar(0, 0, VIEW_WIDTH - 1, VIEW_DEPTH - 1);
    benchmark::DoNotOptimize(pc::display::Pixels.data());
    g::closegraph();
}
BENCHMARK(BM_BarOverDesignArea)->Unit(benchmark::kMicrosecond);

void BM_GridRedraw(benchmark::State& state) {
    StartDesignArea();
    for (auto _ : state) DrawViewGrid(GRID_REDRAW);
    benchmark::DoNotOptimize(pc::display::Pixels.data());
    g::closegraph();
}
BENCHMARK(BM_GridRedraw)->Unit(benchmark::kMicrosecond);

// range(0): 0 spread over the work area, 1 packed into the view.
void BM_GridAndLayoutRedraw(benchmark::State& state) {
    StartDesignArea();
    const bool packed = state.range(0) != 0;
    const int span = WORLD_UNITS_PER_FOOT * Settings.workWidthFt - 80;
    MakeLayout(packed ? VIEW_WIDTH - 80 : span, packed ? VIEW_DEPTH - 80 : span);
    int drawn = 0;
    for (auto _ : state) {
        DrawViewGrid(GRID_REDRAW);
        drawn = DrawAllPieces();
    }
    benchmark::DoNotOptimize(drawn);
    state.SetItemsProcessed(int64_t(state.iterations()) * PIECES);
    ClearLayout();
    ClearTrackKeys();
    g::closegraph();
}
BENCHMARK(BM_GridAndLayoutRedraw)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    pc::script::ResetPlatform();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
