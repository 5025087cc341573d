// Throughput of the graphics primitives on the VGA 640 x 480 screen.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/display.h"
#include "platform/graphics.h"

using namespace pc::bgi;

namespace {

void StartVga() {
    pc::display::InstalledAdapter = pc::display::VGA;
    int driver = VGA, mode = VGAHI;
    initgraph(&driver, &mode, "");
}

// Lines in every direction across the screen; items are pixels.
void BM_Line(benchmark::State& state) {
    StartVga();
    setlinestyle(int(state.range(0)), 0, int(state.range(1)));
    long pixels = 0;
    int i = 0;
    for (auto _ : state) {
        int x = (i * 37) % 640, y = (i * 53) % 480;
        line(x, y, 639 - x, 479 - y);
        pixels += std::max(std::abs(639 - 2 * x), std::abs(479 - 2 * y)) + 1;
        ++i;
    }
    state.SetItemsProcessed(pixels);
    benchmark::DoNotOptimize(pc::display::Pixels.data());
    closegraph();
}
BENCHMARK(BM_Line)->Args({SOLID_LINE, NORM_WIDTH})->Args({DOTTED_LINE, NORM_WIDTH})
    ->Args({SOLID_LINE, THICK_WIDTH});

// A 200 x 150 bar with a solid and with a patterned fill; items are pixels.
void BM_Bar(benchmark::State& state) {
    StartVga();
    setfillstyle(int(state.range(0)), YELLOW);
    for (auto _ : state) bar(100, 100, 299, 249);
    state.SetItemsProcessed(state.iterations() * 200 * 150);
    closegraph();
}
BENCHMARK(BM_Bar)->Arg(SOLID_FILL)->Arg(HATCH_FILL);

// The full screen cleared.
void BM_ClearDevice(benchmark::State& state) {
    StartVga();
    for (auto _ : state) cleardevice();
    state.SetItemsProcessed(state.iterations() * 640 * 480);
    closegraph();
}
BENCHMARK(BM_ClearDevice);

// A filled four-point polygon, as the track drawing uses.
void BM_FillPoly(benchmark::State& state) {
    StartVga();
    setfillstyle(INTERLEAVE_FILL, YELLOW);
    const int quad[] = {100, 100, 300, 140, 260, 300, 80, 220};
    for (auto _ : state) fillpoly(4, quad);
    closegraph();
}
BENCHMARK(BM_FillPoly);

// An image of side N put with each operation; items are pixels.
void BM_PutImage(benchmark::State& state) {
    StartVga();
    int side = int(state.range(1));
    std::vector<unsigned char> img(imagesize(0, 0, side - 1, side - 1));
    getimage(0, 0, side - 1, side - 1, img.data());
    int op = int(state.range(0));
    for (auto _ : state) putimage(200, 100, img.data(), op);
    state.SetItemsProcessed(state.iterations() * side * side);
    closegraph();
}
BENCHMARK(BM_PutImage)->Args({COPY_PUT, 18})->Args({XOR_PUT, 18})->Args({COPY_PUT, 300})
    ->Args({XOR_PUT, 300})->Args({AND_PUT, 300});

void BM_GetImage(benchmark::State& state) {
    StartVga();
    std::vector<unsigned char> img(imagesize(0, 0, 299, 299));
    for (auto _ : state) getimage(100, 100, 399, 399, img.data());
    state.SetItemsProcessed(state.iterations() * 300 * 300);
    closegraph();
}
BENCHMARK(BM_GetImage);

// Arcs of a large radius mostly outside the screen, as a zoomed layout has.
void BM_Arc(benchmark::State& state) {
    StartVga();
    int radius = int(state.range(0));
    for (auto _ : state) arc(320, 240 + radius - 100, 0, 180, radius);
    closegraph();
}
BENCHMARK(BM_Arc)->Arg(100)->Arg(2000);

void BM_Text(benchmark::State& state) {
    StartVga();
    settextstyle(int(state.range(0)), HORIZ_DIR, state.range(0) == DEFAULT_FONT ? 1 : 4);
    for (auto _ : state) outtextxy(10, 10, "x:00'00.0\"  y:00'00.0\"   Free Memory: ");
    closegraph();
}
BENCHMARK(BM_Text)->Arg(DEFAULT_FONT)->Arg(SMALL_FONT);

}  // namespace

BENCHMARK_MAIN();
