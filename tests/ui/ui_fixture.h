// A fresh emulated PC for the interface kit's tests, and helpers that read
// the text screen.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/bios.h"
#include "platform/conio.h"
#include "platform/display.h"
#include "platform/graphics.h"
#include "platform/mouse.h"
#include "platform/script.h"
#include "state/program_state.h"
#include "state/settings.h"
#include "state/view.h"
#include "ui/keyboard.h"
#include "ui/logo.h"
#include "ui/mouse_ops.h"
#include "ui/screen_mode.h"

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (pc::display::GraphicsActive) pc::bgi::closegraph();
        pc::display::InstalledAdapter = pc::display::VGA;
        pc::script::ResetPlatform();
        ScreenMode = -1;
        MousePresent = 0;
        CurrentMouseArea = nullptr;
        KeyboardFlags = 0;
        DiscardLogo();
        std::strcpy(Settings.colourScheme, "COLOR1");
        View.aspect = 1.0;
        MaxColour = 15;
    }
    void TearDown() override {
        if (pc::display::GraphicsActive) pc::bgi::closegraph();
        pc::script::ResetPlatform();
        MousePresent = 0;
        CurrentMouseArea = nullptr;
        ScreenMode = -1;
        DiscardLogo();
        std::error_code ignored;
        std::filesystem::remove_all(TempDirPath(), ignored);
    }

    // A directory for the files a test writes.
    // One directory a test process: ctest runs the tests of one binary as
    // processes side by side, and the sanitizer build beside the normal one.
    static std::string TempDirPath() {
        const char* base = std::getenv("DORVANE_TEST_TMP");
        return std::string(base && *base ? base : "/tmp") + "/dvn-ui-" + std::to_string(getpid());
    }
    static std::string TempDir() {
        std::string dir = TempDirPath();
        std::filesystem::create_directories(dir);
        return dir;
    }
    static std::string ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // One row (1-based) of a text dump, as UTF-8.
    static std::string DumpRow(const std::string& dump, int row) {
        size_t at = 0;
        for (int r = 1; r < row; ++r) at = dump.find('\n', at) + 1;
        return dump.substr(at, dump.find('\n', at) - at);
    }

    // Queues keys for the program to read (the buffer holds 16).
    static void Keys(std::initializer_list<int> words) {
        for (int w : words) ASSERT_TRUE(pc::bios::PushKey(uint16_t(w)));
    }

    // A screen where every cell differs from its neighbours, so that any
    // stray write or lost restore shows.
    static void FillPattern() {
        for (int r = 0; r < pc::display::TEXT_ROWS; ++r)
            for (int c = 0; c < pc::display::TEXT_COLS; ++c)
                pc::display::Text[r][c] = {uint8_t('A' + (r * 7 + c) % 26),
                                           uint8_t(0x10 + (r * 3 + c) % 0x60)};
    }
    static void FillScreen(uint8_t ch, uint8_t attr) {
        for (auto& row : pc::display::Text)
            for (auto& cell : row) cell = {ch, attr};
    }

    // 1-based screen cells.
    static uint8_t Ch(int col, int row) { return pc::display::Text[row - 1][col - 1].ch; }
    static uint8_t Attr(int col, int row) { return pc::display::Text[row - 1][col - 1].attr; }
    // The characters of a row from col, count cells long.
    static std::string Chars(int col, int row, int count) {
        std::string s;
        for (int i = 0; i < count; ++i) s += char(Ch(col + i, row));
        return s;
    }

    struct Snapshot {
        pc::display::Cell cells[pc::display::TEXT_ROWS][pc::display::TEXT_COLS];
        Snapshot() { std::memcpy(cells, pc::display::Text, sizeof cells); }
        bool operator==(const Snapshot& o) const { return std::memcmp(cells, o.cells, sizeof cells) == 0; }
        const pc::display::Cell& at(int col, int row) const { return cells[row - 1][col - 1]; }
    };
};
