#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/bios.h"
#include "platform/host.h"
#include "platform/mouse.h"
#include "platform/script.h"
#include "platform/window.h"

using pc::window::FlagsFromMods;
using pc::window::KEY_FROM_TEXT;
using pc::window::KEY_NONE;
using pc::window::KeyWord;
using pc::window::TextWord;

namespace {

struct KeyCase {
    int key;
    unsigned mods;
    int word;
};

void ExpectWords(const KeyCase* cases, size_t count) {
    for (size_t i = 0; i < count; ++i)
        EXPECT_EQ(KeyWord(cases[i].key, cases[i].mods), cases[i].word)
            << "key " << std::hex << cases[i].key << " mods " << cases[i].mods;
}

}  // namespace

TEST(WindowKeys, CharacterKeysWaitForTextUnlessCtrlOrAlt) {
    const KeyCase cases[] = {
        {'a', 0, KEY_FROM_TEXT},
        {'a', KMOD_LSHIFT, KEY_FROM_TEXT},
        {'a', KMOD_CAPS, KEY_FROM_TEXT},
        {'7', 0, KEY_FROM_TEXT},
        {' ', 0, KEY_FROM_TEXT},
        {0xE9, 0, KEY_FROM_TEXT},         // a key of a French layout
        {'q', KMOD_RALT, KEY_FROM_TEXT},  // AltGr makes its own character
        {'q', KMOD_MODE, KEY_FROM_TEXT},
        {'a', KMOD_LCTRL, 0x1E01},
        {'z', KMOD_RCTRL, 0x2C1A},
        {'m', KMOD_LCTRL | KMOD_LSHIFT, 0x320D},
        {'a', KMOD_LALT, 0x1E00},
        {'q', KMOD_LALT, 0x1000},
        {'x', KMOD_LALT | KMOD_LSHIFT, 0x2D00},
        {'1', KMOD_LALT, 0x7800},
        {'9', KMOD_LALT, 0x8000},
        {'0', KMOD_LALT, 0x8100},
        {'-', KMOD_LALT, 0x8200},
        {'=', KMOD_LALT, 0x8300},
        {'2', KMOD_LCTRL, 0x0300},
        {'6', KMOD_LCTRL, 0x071E},
        {'[', KMOD_LCTRL, 0x1A1B},
        {'5', KMOD_LCTRL, KEY_NONE},  // no code on a PC, and no text either
        {0xE9, KMOD_LALT, KEY_NONE},
        {' ', KMOD_LCTRL, 0x3920},
    };
    ExpectWords(cases, std::size(cases));
}

TEST(WindowKeys, FunctionKeysInEveryShiftState) {
    for (int n = 0; n < 10; ++n) {
        int key = SDLK_F1 + n;
        EXPECT_EQ(KeyWord(key, 0), (0x3B + n) << 8) << "F" << n + 1;
        EXPECT_EQ(KeyWord(key, KMOD_RSHIFT), (0x54 + n) << 8) << "Shift-F" << n + 1;
        EXPECT_EQ(KeyWord(key, KMOD_LCTRL), (0x5E + n) << 8) << "Ctrl-F" << n + 1;
        EXPECT_EQ(KeyWord(key, KMOD_LALT), (0x68 + n) << 8) << "Alt-F" << n + 1;
        EXPECT_EQ(KeyWord(key, KMOD_RALT), (0x68 + n) << 8) << "right Alt-F" << n + 1;
    }
    const KeyCase cases[] = {
        {SDLK_F11, 0, 0x8500},          {SDLK_F12, 0, 0x8600},         {SDLK_F12, KMOD_LSHIFT, 0x8800},
        {SDLK_F11, KMOD_LCTRL, 0x8900}, {SDLK_F12, KMOD_LALT, 0x8C00},
    };
    ExpectWords(cases, std::size(cases));
}

TEST(WindowKeys, CursorBlockAndEditingKeys) {
    const KeyCase cases[] = {
        {SDLK_UP, 0, 0x4800},
        {SDLK_DOWN, 0, 0x5000},
        {SDLK_LEFT, 0, 0x4B00},
        {SDLK_RIGHT, KMOD_LSHIFT, 0x4D00},
        {SDLK_HOME, 0, 0x4700},
        {SDLK_END, 0, 0x4F00},
        {SDLK_PAGEUP, 0, 0x4900},
        {SDLK_PAGEDOWN, 0, 0x5100},
        {SDLK_INSERT, 0, 0x5200},
        {SDLK_DELETE, 0, 0x5300},
        {SDLK_LEFT, KMOD_LCTRL, 0x7300},
        {SDLK_RIGHT, KMOD_RCTRL, 0x7400},
        {SDLK_HOME, KMOD_LCTRL, 0x7700},
        {SDLK_END, KMOD_LCTRL, 0x7500},
        {SDLK_PAGEUP, KMOD_LCTRL, 0x8400},
        {SDLK_PAGEDOWN, KMOD_LCTRL, 0x7600},
        {SDLK_UP, KMOD_LCTRL, 0x8D00},
        {SDLK_DOWN, KMOD_LCTRL, 0x9100},
        {SDLK_UP, KMOD_LALT, 0x9800},
        {SDLK_TAB, 0, 0x0F09},
        {SDLK_TAB, KMOD_LSHIFT, 0x0F00},
        {SDLK_BACKSPACE, 0, 0x0E08},
        {SDLK_RETURN, 0, 0x1C0D},
        {SDLK_RETURN, KMOD_LCTRL, 0x1C0A},
        {SDLK_ESCAPE, 0, 0x011B},
        {SDLK_ESCAPE, KMOD_LSHIFT, 0x011B},
        {SDLK_KP_ENTER, 0, 0x1C0D},
        {SDLK_LSHIFT, KMOD_LSHIFT, KEY_NONE},
        {SDLK_CAPSLOCK, 0, KEY_NONE},
        {SDLK_PRINTSCREEN, 0, KEY_NONE},
    };
    ExpectWords(cases, std::size(cases));
}

TEST(WindowKeys, NumberPadFollowsNumLockAndShift) {
    const KeyCase cases[] = {
        {SDLK_KP_8, 0, 0x4800},                       // Num Lock off: the arrow
        {SDLK_KP_8, KMOD_NUM, 0x4838},                // on: the digit with the pad's scan code
        {SDLK_KP_8, KMOD_NUM | KMOD_LSHIFT, 0x4800},  // Shift turns it back
        {SDLK_KP_7, KMOD_LSHIFT, 0x4737},
        {SDLK_KP_0, 0, 0x5200},
        {SDLK_KP_0, KMOD_NUM, 0x5230},
        {SDLK_KP_PERIOD, 0, 0x5300},
        {SDLK_KP_PERIOD, KMOD_NUM, 0x532E},
        {SDLK_KP_5, KMOD_NUM, 0x4C35},
        {SDLK_KP_5, 0, KEY_NONE},
        {SDLK_KP_4, KMOD_LCTRL, 0x7300},
        {SDLK_KP_PLUS, 0, 0x4E2B},
        {SDLK_KP_MINUS, KMOD_NUM, 0x4A2D},
    };
    ExpectWords(cases, std::size(cases));
}

TEST(WindowKeys, TypedCharactersGetUsScanCodesAndCodePage437) {
    struct {
        char32_t c;
        uint16_t word;
    } cases[] = {
        {U'a', 0x1E61}, {U'A', 0x1E41}, {U'q', 0x1071}, {U'm', 0x326D}, {U'1', 0x0231}, {U'0', 0x0B30},
        {U'!', 0x0221}, {U'@', 0x0340}, {U' ', 0x3920}, {U'~', 0x297E}, {U'/', 0x352F}, {U'?', 0x353F},
        {U';', 0x273B}, {U'"', 0x2822}, {U'|', 0x2B7C}, {U'é', 0x0082}, {U'ß', 0x00E1}, {U'½', 0x00AB},
        {U'☺', 0x0001}, {U'€', 0},      {U'中', 0},  // not in code page 437: nothing is typed
    };
    for (const auto& t : cases) EXPECT_EQ(TextWord(t.c), t.word) << "U+" << std::hex << uint32_t(t.c);
}

// The window and the key script of headless runs keep their own tables;
// they must give the same words.
TEST(WindowKeys, AgreesWithTheKeyScript) {
    for (char32_t c = 0x20; c <= 0x7E; ++c)
        EXPECT_EQ(int(TextWord(c)), pc::script::CharWord(c)) << "character " << char(c);
    struct {
        const char* name;
        int key;
        unsigned mods;
    } named[] = {
        {"Esc", SDLK_ESCAPE, 0},
        {"Enter", SDLK_RETURN, 0},
        {"Tab", SDLK_TAB, 0},
        {"Shift-Tab", SDLK_TAB, KMOD_LSHIFT},
        {"Backspace", SDLK_BACKSPACE, 0},
        {"Up", SDLK_UP, 0},
        {"Down", SDLK_DOWN, 0},
        {"Left", SDLK_LEFT, 0},
        {"Right", SDLK_RIGHT, 0},
        {"Home", SDLK_HOME, 0},
        {"End", SDLK_END, 0},
        {"PgUp", SDLK_PAGEUP, 0},
        {"PgDn", SDLK_PAGEDOWN, 0},
        {"Insert", SDLK_INSERT, 0},
        {"Delete", SDLK_DELETE, 0},
        {"Ctrl-Home", SDLK_HOME, KMOD_LCTRL},
        {"Ctrl-End", SDLK_END, KMOD_LCTRL},
        {"Ctrl-Left", SDLK_LEFT, KMOD_LCTRL},
        {"Ctrl-Right", SDLK_RIGHT, KMOD_LCTRL},
        {"Ctrl-PgUp", SDLK_PAGEUP, KMOD_LCTRL},
        {"Ctrl-PgDn", SDLK_PAGEDOWN, KMOD_LCTRL},
    };
    for (const auto& n : named) EXPECT_EQ(KeyWord(n.key, n.mods), pc::script::KeyWord(n.name)) << n.name;
    for (int i = 0; i < 10; ++i) {
        std::string f = "F" + std::to_string(i + 1);
        EXPECT_EQ(KeyWord(SDLK_F1 + i, 0), pc::script::KeyWord(f)) << f;
        EXPECT_EQ(KeyWord(SDLK_F1 + i, KMOD_LSHIFT), pc::script::KeyWord("Shift-" + f)) << f;
        EXPECT_EQ(KeyWord(SDLK_F1 + i, KMOD_LCTRL), pc::script::KeyWord("Ctrl-" + f)) << f;
        EXPECT_EQ(KeyWord(SDLK_F1 + i, KMOD_LALT), pc::script::KeyWord("Alt-" + f)) << f;
    }
    for (char c = 'a'; c <= 'z'; ++c) {
        std::string letter(1, char(c - 'a' + 'A'));
        EXPECT_EQ(KeyWord(c, KMOD_LCTRL), pc::script::KeyWord("Ctrl-" + letter)) << letter;
        EXPECT_EQ(KeyWord(c, KMOD_LALT), pc::script::KeyWord("Alt-" + letter)) << letter;
    }
}

TEST(WindowKeys, FlagsByteFromHostModifiers) {
    using namespace pc::bios;
    EXPECT_EQ(FlagsFromMods(0, 0), 0);
    EXPECT_EQ(FlagsFromMods(KMOD_RSHIFT, 0), KF_RSHIFT);
    EXPECT_EQ(FlagsFromMods(KMOD_LSHIFT, 0), KF_LSHIFT);
    EXPECT_EQ(FlagsFromMods(KMOD_RCTRL | KMOD_LALT, 0), KF_CTRL | KF_ALT);
    EXPECT_EQ(FlagsFromMods(KMOD_RALT, 0), KF_ALT);
    EXPECT_EQ(FlagsFromMods(KMOD_NUM | KMOD_CAPS | KMOD_SCROLL, 0), KF_NUM | KF_CAPS | KF_SCROLL);
    // Insert is the BIOS's own state: kept from before; everything else
    // comes from the host alone.
    EXPECT_EQ(FlagsFromMods(KMOD_CAPS, KF_INSERT | KF_LSHIFT | KF_NUM), KF_INSERT | KF_CAPS);
    EXPECT_EQ(FlagsFromMods(KMOD_LGUI | KMOD_MODE, 0), 0);
}

// The window itself, on SDL's dummy video driver (no display needed).
class WindowInput : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        pc::mouse::ResetMouseState();
        pc::bios::ResetKeyboard();
        if (!pc::window::Open()) GTEST_SKIP() << "no SDL dummy video driver";
        int buttons = 0;
        pc::mouse::Reset(&buttons);
        SDL_Event e;
        while (SDL_PollEvent(&e)) {}  // the window's own start-up events
    }
    void TearDown() override {
        pc::window::Close();
        pc::mouse::ResetMouseState();
        pc::bios::ResetKeyboard();
    }
    static void PushButton(Uint32 type, Uint8 button) {
        SDL_Event e{};
        e.type = type;
        e.button.type = type;
        e.button.button = button;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = 10;
        e.button.y = 10;
        SDL_PushEvent(&e);
    }
};

TEST_F(WindowInput, ButtonDownIsSeenBeforeAReleaseThatCameWithIt) {
    // A click that came while the program was busy: the press and the
    // release both wait in the queue when the program next polls.
    PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
    PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT);
    pc::window::Pump(false);
    EXPECT_EQ(pc::mouse::Status(nullptr, nullptr), pc::mouse::LEFT);
    pc::window::Pump(false);
    EXPECT_EQ(pc::mouse::Status(nullptr, nullptr), 0);
}

// Closing the window runs the quit the program set, from whatever wait the
// program is in, and a second close during that quit is not taken.
namespace {
int ClosesHandled = 0;
void CountClose() {
    ++ClosesHandled;
    SDL_Event again{};
    again.type = SDL_QUIT;
    SDL_PushEvent(&again);
    pc::window::Pump(false);  // the quit's own waits see the second close
}
}  // namespace

TEST_F(WindowInput, CloseRunsTheQuitOnce) {
    ClosesHandled = 0;
    pc::host::SetCloseHandler(CountClose);
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    pc::window::Pump(false);
    EXPECT_EQ(ClosesHandled, 1);
    pc::host::SetCloseHandler(nullptr);
}
