#include <gtest/gtest.h>

#include <string>

#include "platform/bios.h"
#include "platform/display.h"
#include "platform/script.h"

using namespace pc;

namespace {

class Keyboard : public ::testing::Test {
protected:
    void SetUp() override { script::ResetPlatform(); }
    void TearDown() override { script::ResetPlatform(); }
};

}  // namespace

TEST(KeyNames, Words) {
    const struct {
        const char* name;
        int word;
    } cases[] = {
        {"Esc", 0x011B},
        {"Enter", 0x1C0D},
        {"Tab", 0x0F09},
        {"Shift-Tab", 0x0F00},
        {"Backspace", 0x0E08},
        {"Space", 0x3920},
        {"Up", 0x4800},
        {"Down", 0x5000},
        {"Left", 0x4B00},
        {"Right", 0x4D00},
        {"Home", 0x4700},
        {"End", 0x4F00},
        {"PgUp", 0x4900},
        {"PgDn", 0x5100},
        {"Insert", 0x5200},
        {"Delete", 0x5300},
        {"Ctrl-Home", 0x7700},
        {"Ctrl-End", 0x7500},
        {"F1", 0x3B00},
        {"F10", 0x4400},
        {"Shift-F1", 0x5400},
        {"Shift-F10", 0x5D00},
        {"Ctrl-F1", 0x5E00},
        {"Ctrl-F10", 0x6700},
        {"Alt-F1", 0x6800},
        {"Alt-F2", 0x6900},
        {"Alt-F10", 0x7100},
        {"Alt-A", 0x1E00},
        {"Alt-Z", 0x2C00},
        {"Alt-m", 0x3200},
        {"Ctrl-A", 0x1E01},
        {"Ctrl-M", 0x320D},
        {"Ctrl-Z", 0x2C1A},
        {"a", 0x1E61},
        {"A", 0x1E41},
        {"1", 0x0231},
        {"!", 0x0221},
        {"0", 0x0B30},
        {")", 0x0B29},
        {"=", 0x0D3D},
        {"+", 0x0D2B},
        {";", 0x273B},
        {":", 0x273A},
        {"\"", 0x2822},
        {"#", 0x0423},
        {"~", 0x297E},
        {"`", 0x2960},
        {"|", 0x2B7C},
        {"?", 0x353F},
        {"/", 0x352F},
        {"q", 0x1071},
        {"0x7FE0", 0x7FE0},
        {"0x1", 0x0001},
        {"esc", 0x011B},
        {"f3", 0x3D00},
        {"ENTER", 0x1C0D},
        // Not keys.
        {"F0", -1},
        {"F11", -1},
        {"F01", -1},
        {"Alt-1", -1},
        {"Ctrl-", -1},
        {"Shift-A", -1},
        {"0x0", -1},
        {"0x10000", -1},
        {"0xG1", -1},
        {"Escape", -1},
        {"ab", -1},
        {"", -1},
    };
    for (const auto& c : cases) EXPECT_EQ(script::KeyWord(c.name), c.word) << c.name;
}

TEST(KeyNames, TypedCharacters) {
    EXPECT_EQ(script::CharWord(' '), 0x3920);
    EXPECT_EQ(script::CharWord('\t'), 0x0F09);
    EXPECT_EQ(script::CharWord(U'é'), 0x0082);  // code page 437 code, no scan code
    EXPECT_EQ(script::CharWord(U'═'), 0x00CD);
    EXPECT_EQ(script::CharWord(U'☺'), 0x0001);
    EXPECT_EQ(script::CharWord(U'€'), -1);
    EXPECT_EQ(script::CharWord('\n'), -1);
}

TEST_F(Keyboard, BufferHoldsSixteenWordsInOrder) {
    for (int i = 0; i < 16; ++i) EXPECT_TRUE(bios::PushKey(uint16_t(0x1E61 + i)));
    EXPECT_FALSE(bios::PushKey(0x011B));
    EXPECT_EQ(bios::KeyService(1), 0x1E61);  // looks without taking
    EXPECT_EQ(bios::KeyService(1), 0x1E61);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(bios::KeyService(0), 0x1E61 + i);
    EXPECT_TRUE(bios::KeyBufferEmpty());
    // The ring wraps round.
    for (int round = 0; round < 3; ++round) {
        EXPECT_TRUE(bios::PushKey(0x3920));
        EXPECT_EQ(bios::KeyService(0), 0x3920);
    }
}

TEST_F(Keyboard, InsertTogglesItsFlagAsTheKeyArrives) {
    bios::SetKeyboardFlags(bios::KF_NUM);
    EXPECT_TRUE(bios::PressKey(0x5200));
    EXPECT_EQ(bios::KeyService(2), bios::KF_NUM | bios::KF_INSERT);
    EXPECT_EQ(bios::KeyService(0), 0x5200);
    bios::PressKey(0x5200);
    EXPECT_EQ(bios::KeyService(2), bios::KF_NUM);
    bios::PressKey(0x5230);  // the keypad's 0 with Num Lock
    bios::PushKey(0x5200);   // a word put in directly
    EXPECT_EQ(bios::KeyService(2), bios::KF_NUM);
}

TEST_F(Keyboard, VideoMode) {
    EXPECT_EQ(bios::VideoMode(), 3);
    const struct {
        int driver, mode, w, h, colours, bios;
    } cases[] = {
        {display::VGA, 2, 640, 480, 16, 0x12},       {display::VGA, 1, 640, 350, 16, 0x10},
        {display::EGA, 1, 640, 350, 16, 0x10},       {display::EGA64, 1, 640, 350, 4, 0x10},
        {display::EGAMONO, 3, 640, 350, 2, 0x0F},    {display::CGA, 4, 640, 200, 2, 0x06},
        {display::MCGA, 5, 640, 480, 2, 0x11},       {display::HERCMONO, 0, 720, 348, 2, 0x0F},
        {display::ATT400, 5, 640, 400, 2, 0x40},     {display::PC3270, 0, 720, 350, 2, 0x0F},
        {display::IBM8514, 1, 1024, 768, 256, 0x13},
    };
    for (const auto& c : cases) {
        display::EnterGraphicsMode(c.driver, c.mode, c.w, c.h, c.colours);
        const int mode = bios::VideoMode();
        EXPECT_EQ(mode, c.bios) << c.driver;
        EXPECT_TRUE(mode > 3 && mode != 7) << c.driver;
    }
    display::EnterTextMode();
    EXPECT_EQ(bios::VideoMode(), 3);
}
