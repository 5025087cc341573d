// One move of the design cursor on the VGA design screen, against an anchor
// in the same run: one put of an image of the cursor's box. A move puts the
// old place back, writes the status-line readouts, captures the new place
// and puts the mask and the arrow there.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench_design_area.h"
#include "design/cursors.h"
#include "design/status_line.h"
#include "platform/display.h"
#include "platform/graphics.h"
#include "state/program_state.h"
#include "state/view.h"
#include "ui/mouse_ops.h"

using namespace pc::bgi;

namespace {

// The design area with the cursor's images made, and no mouse.
void StartCursorArea() {
    StartDesignArea();
    MousePresent = 0;
    CreateCursors();
}

// Where each iteration goes: along and down the area, never the same place.
int StepX(int i) { return 40 + (i * 37) % 500; }
int StepY(int i) { return 30 + (i * 23) % 280; }

void BM_PutCursorBox(benchmark::State& state) {
    StartCursorArea();
    std::vector<unsigned char> box(imagesize(0, 0, 17, 18));
    getimage(0, 0, 17, 18, box.data());
    int i = 0;
    for (auto _ : state) {
        putimage(StepX(i), StepY(i), box.data(), COPY_PUT);
        ++i;
    }
    benchmark::DoNotOptimize(pc::display::Pixels.data());
    ResetCursorImages();
    closegraph();
}
BENCHMARK(BM_PutCursorBox);

void BM_MoveCursor(benchmark::State& state) {
    StartCursorArea();
    int i = 0;
    for (auto _ : state) {
        MoveCursor(StepX(i), StepY(i));
        ++i;
    }
    benchmark::DoNotOptimize(pc::display::Pixels.data());
    ResetCursorImages();
    closegraph();
}
BENCHMARK(BM_MoveCursor);

// The status-line readouts alone, which a move writes.
void BM_StatusReadout(benchmark::State& state) {
    StartCursorArea();
    int i = 0;
    for (auto _ : state) {
        View.cursorX = int16_t(StepX(i)), View.cursorY = int16_t(StepY(i));
        ShowCursorPosition();
        ++i;
    }
    ResetCursorImages();
    closegraph();
}
BENCHMARK(BM_StatusReadout);

// A move to where the cursor stands: the mouse follows, nothing is drawn.
void BM_MoveCursorInPlace(benchmark::State& state) {
    StartCursorArea();
    MoveCursor(100, 100);
    for (auto _ : state) MoveCursor(100, 100);
    ResetCursorImages();
    closegraph();
}
BENCHMARK(BM_MoveCursorInPlace);

}  // namespace

BENCHMARK_MAIN();
