// Throughput of the graphics primitives on the VGA 640 x 480 screen, and
// (--ratios) the primitives the design screen leans on against plain
// anchors in the same run: putimage against memcpy of the same bytes, solid
// bar and cleardevice against memset, lines against a plain Bresenham loop.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/display.h"
#include "platform/graphics.h"
#include "ratio_pairs.h"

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
BENCHMARK(BM_Line)
    ->Args({SOLID_LINE, NORM_WIDTH})
    ->Args({DOTTED_LINE, NORM_WIDTH})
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
BENCHMARK(BM_PutImage)
    ->Args({COPY_PUT, 18})
    ->Args({XOR_PUT, 18})
    ->Args({COPY_PUT, 300})
    ->Args({XOR_PUT, 300})
    ->Args({AND_PUT, 300});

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

// ---- Ratios against anchors ----------------------------------------------------

// The key panel's size: the largest image the design screen puts back.
constexpr int PANEL_W = 393, PANEL_H = 121;
// The design cursor's box, put several times per move.
constexpr int CURSOR_SIDE = 18;

uint8_t* Screen() { return pc::display::Pixels.data(); }
constexpr int SCREEN_W = 640, SCREEN_H = 480;

// Every pixel some colour, so that copies move real data.
void PaintNoise() {
    uint32_t seed = 12345;
    for (uint8_t& p : pc::display::Pixels) {
        seed = seed * 1103515245u + 12345u;
        p = uint8_t((seed >> 16) & 15);
    }
}

// The textbook Bresenham: every pixel of the line, no clipping, no pattern;
// ACROSS pixels per step, centred across the major axis.
template <int ACROSS> void PlainBresenham(int x0, int y0, int x1, int y1, uint8_t colour) {
    uint8_t* px = Screen();
    int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    int spread = dx >= -dy ? SCREEN_W : 1;
    for (;;) {
        uint8_t* p = px + y0 * SCREEN_W + x0;
        for (int t = -ACROSS / 2; t <= ACROSS / 2; ++t) p[t * spread] = colour;
        if (x0 == x1 && y0 == y1) break;
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

struct Segment {
    int x1, y1, x2, y2;
};

// Long lines through the middle in every direction, one pixel inside the
// screen so that a thick line fits too.
std::vector<Segment> LongLines() {
    std::vector<Segment> lines;
    for (int i = 0; i < 64; ++i) {
        int x = 1 + (i * 37) % 638, y = 1 + (i * 53) % 478;
        lines.push_back({x, y, 639 - x, 479 - y});
    }
    return lines;
}

// Short lines of 4 to 40 pixels in every direction, as track rails are.
std::vector<Segment> ShortLines() {
    std::vector<Segment> lines;
    for (int i = 0; i < 256; ++i) {
        int x = 50 + (i * 37) % 540, y = 50 + (i * 53) % 380;
        int len = 4 + (i * 7) % 37, dir = i % 16;
        static const int dirs[16][2] = {{4, 0},  {4, 1},  {4, 2},  {4, 3},  {4, 4},  {3, 4},
                                        {2, 4},  {1, 4},  {0, 4},  {-1, 4}, {-2, 4}, {-3, 4},
                                        {-4, 4}, {-4, 3}, {-4, 2}, {-4, 1}};
        lines.push_back({x, y, x + dirs[dir][0] * len / 4, y + dirs[dir][1] * len / 4});
    }
    return lines;
}

void LineRatio(bench::RatioRun& run, const char* name, const std::vector<Segment>& lines, int style,
               int thickness) {
    setlinestyle(style, 0, thickness);
    setcolor(WHITE);
    auto measured = [&] {
        for (const Segment& s : lines) line(s.x1, s.y1, s.x2, s.y2);
    };
    if (thickness == THICK_WIDTH)
        run.Compare(name, measured, [&] {
            for (const Segment& s : lines) PlainBresenham<3>(s.x1, s.y1, s.x2, s.y2, WHITE);
        });
    else
        run.Compare(name, measured, [&] {
            for (const Segment& s : lines) PlainBresenham<1>(s.x1, s.y1, s.x2, s.y2, WHITE);
        });
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
}

void GraphicsRatios(bench::RatioRun& run) {
    StartVga();
    PaintNoise();

    std::vector<unsigned char> panel(imagesize(0, 0, PANEL_W - 1, PANEL_H - 1));
    getimage(0, 0, PANEL_W - 1, PANEL_H - 1, panel.data());
    uint8_t* panelDest = Screen() + 100 * SCREEN_W;
    run.Compare(
        "putimage_copy_panel", [&] { putimage(120, 100, panel.data(), COPY_PUT); },
        [&] { std::memcpy(panelDest, panel.data() + 4, size_t(PANEL_W) * PANEL_H); });

    std::vector<unsigned char> cursor(imagesize(0, 0, CURSOR_SIDE - 1, CURSOR_SIDE - 1));
    getimage(300, 200, 300 + CURSOR_SIDE - 1, 200 + CURSOR_SIDE - 1, cursor.data());
    uint8_t* cursorDest = Screen() + 200 * SCREEN_W;
    auto cursorCopy = [&] { std::memcpy(cursorDest, cursor.data() + 4, size_t(CURSOR_SIDE) * CURSOR_SIDE); };
    run.Compare(
        "putimage_copy_cursor", [&] { putimage(200, 200, cursor.data(), COPY_PUT); }, cursorCopy);
    run.Compare(
        "putimage_xor_cursor", [&] { putimage(200, 200, cursor.data(), XOR_PUT); }, cursorCopy);

    // A bar's rows are apart in the frame, so its anchor sets the same bytes
    // row by row; one memset of as many bytes in a block is shown beside.
    constexpr int BAR_L = 100, BAR_T = 100, BAR_W = 200, BAR_H = 150;
    auto barRows = [&] {
        for (int y = BAR_T; y < BAR_T + BAR_H; ++y)
            std::memset(Screen() + y * SCREEN_W + BAR_L, YELLOW, BAR_W);
    };
    auto barBlock = [&] { std::memset(Screen() + BAR_T * SCREEN_W, YELLOW, BAR_W * BAR_H); };
    auto barSolid = [&] { bar(BAR_L, BAR_T, BAR_L + BAR_W - 1, BAR_T + BAR_H - 1); };
    setfillstyle(SOLID_FILL, YELLOW);
    run.Compare("bar_solid", barSolid, barRows);
    run.Compare("bar_solid_vs_block", barSolid, barBlock);
    // Rows the width of the screen make one block.
    run.Compare(
        "bar_solid_full_width", [&] { bar(0, 20, 639, 459); },
        [&] { std::memset(Screen() + 20 * SCREEN_W, YELLOW, SCREEN_W * 440); });
    setfillstyle(HATCH_FILL, YELLOW);
    run.Compare("bar_pattern", barSolid, barRows);
    setfillstyle(SOLID_FILL, WHITE);
    run.Compare(
        "cleardevice", [&] { cleardevice(); },
        [&] { std::memset(Screen(), 0, size_t(SCREEN_W) * SCREEN_H); });

    std::vector<Segment> longLines = LongLines(), shortLines = ShortLines();
    LineRatio(run, "line_long_solid", longLines, SOLID_LINE, NORM_WIDTH);
    LineRatio(run, "line_short_solid", shortLines, SOLID_LINE, NORM_WIDTH);
    LineRatio(run, "line_long_dashed", longLines, DASHED_LINE, NORM_WIDTH);
    LineRatio(run, "line_long_thick", longLines, SOLID_LINE, THICK_WIDTH);
    LineRatio(run, "line_short_thick", shortLines, SOLID_LINE, THICK_WIDTH);
    closegraph();
}
DVN_RATIOS(GraphicsRatios);

}  // namespace

DVN_BENCHMARK_MAIN()
