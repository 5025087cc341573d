// A full draw of the main menu: frame, items, logo and message line, then
// the key that ends the wait.
#include <benchmark/benchmark.h>

#include <cstring>

#include "platform/bios.h"
#include "platform/conio.h"
#include "platform/script.h"
#include "shell/main_menu.h"
#include "state/colour_set.h"
#include "state/settings.h"
#include "ui/menu.h"

static void BM_MainMenuFullDraw(benchmark::State& state) {
    pc::script::ResetPlatform();
    SelectColourSet("COLOR1");
    std::strcpy(Settings.colourScheme, "COLOR1");
    MenuDescriptor* menu = MainMenuDescriptor();
    for (auto _ : state) {
        pc::bios::PushKey(0x1E61);
        benchmark::DoNotOptimize(RunMenu(menu));
    }
}
BENCHMARK(BM_MainMenuFullDraw);

BENCHMARK_MAIN();
