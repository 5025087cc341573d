// SDL key presses to the words of a PC keyboard's BIOS. Characters come
// from SDL's text input, so that the user's layout and Shift decide them;
// here are the keys without a character and the Ctrl and Alt combinations,
// which the BIOS gives by key position on a US keyboard. (The key script of
// the headless run has its own table of key names.)
#include <SDL.h>

#include "platform/bios.h"
#include "platform/cp437.h"
#include "platform/window.h"

namespace pc::window {

namespace {

// Scan codes of the US keyboard for the ASCII characters 32 to 126.
const uint8_t UsScan[95] = {
    0x39, 0x02, 0x28, 0x04, 0x05, 0x06, 0x08, 0x28,  //   ! " # $ % & '
    0x0A, 0x0B, 0x09, 0x0D, 0x33, 0x0C, 0x34, 0x35,  // ( ) * + , - . /
    0x0B, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08,  // 0 - 7
    0x09, 0x0A, 0x27, 0x27, 0x33, 0x0D, 0x34, 0x35,  // 8 9 : ; < = > ?
    0x03, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22,  // @ A - G
    0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,  // H - O
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11,  // P - W
    0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x07, 0x0C,  // X Y Z [ \ ] ^ _
    0x29, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22,  // ` a - g
    0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,  // h - o
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11,  // p - w
    0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x29,        // x y z { | } ~
};

// The grey cursor block: scan codes plain (Shift gives the same), with
// Ctrl and with Alt (enhanced keyboard). The character byte is 0.
struct NavKey {
    int sdlKey, keypadKey;
    uint8_t plain, ctrl, alt;
};
const NavKey NavKeys[] = {
    {SDLK_UP, SDLK_KP_8, 0x48, 0x8D, 0x98},     {SDLK_DOWN, SDLK_KP_2, 0x50, 0x91, 0xA0},
    {SDLK_LEFT, SDLK_KP_4, 0x4B, 0x73, 0x9B},   {SDLK_RIGHT, SDLK_KP_6, 0x4D, 0x74, 0x9D},
    {SDLK_HOME, SDLK_KP_7, 0x47, 0x77, 0x97},   {SDLK_END, SDLK_KP_1, 0x4F, 0x75, 0x9F},
    {SDLK_PAGEUP, SDLK_KP_9, 0x49, 0x84, 0x99}, {SDLK_PAGEDOWN, SDLK_KP_3, 0x51, 0x76, 0xA1},
    {SDLK_INSERT, SDLK_KP_0, 0x52, 0x92, 0xA2}, {SDLK_DELETE, SDLK_KP_PERIOD, 0x53, 0x93, 0xA3},
};

// Keys with a fixed word in each shift state (0: no code).
struct FixedKey {
    int sdlKey;
    uint16_t plain, shift, ctrl, alt;
};
const FixedKey FixedKeys[] = {
    {SDLK_ESCAPE, 0x011B, 0x011B, 0x011B, 0x0100},      {SDLK_RETURN, 0x1C0D, 0x1C0D, 0x1C0A, 0x1C00},
    {SDLK_KP_ENTER, 0x1C0D, 0x1C0D, 0x1C0A, 0xA600},    {SDLK_BACKSPACE, 0x0E08, 0x0E08, 0x0E7F, 0x0E00},
    {SDLK_TAB, 0x0F09, 0x0F00, 0x9400, 0xA500},         {SDLK_KP_DIVIDE, 0x352F, 0x352F, 0x9500, 0xA400},
    {SDLK_KP_MULTIPLY, 0x372A, 0x372A, 0x9600, 0x3700}, {SDLK_KP_MINUS, 0x4A2D, 0x4A2D, 0x8E00, 0x4A00},
    {SDLK_KP_PLUS, 0x4E2B, 0x4E2B, 0x9000, 0x4E00},
};

// Ctrl with a character key that is not a letter; the rest give nothing.
struct CharCombo {
    char key;
    uint16_t word;
};
const CharCombo CtrlChars[] = {
    {'2', 0x0300}, {'6', 0x071E}, {'-', 0x0C1F}, {'[', 0x1A1B}, {']', 0x1B1D}, {'\\', 0x2B1C}, {' ', 0x3920},
};
const CharCombo AltChars[] = {
    {'1', 0x7800}, {'2', 0x7900}, {'3', 0x7A00}, {'4', 0x7B00},  {'5', 0x7C00}, {'6', 0x7D00},
    {'7', 0x7E00}, {'8', 0x7F00}, {'9', 0x8000}, {'0', 0x8100},  {'-', 0x8200}, {'=', 0x8300},
    {'[', 0x1A00}, {']', 0x1B00}, {';', 0x2700}, {'\'', 0x2800}, {'`', 0x2900}, {'\\', 0x2B00},
    {',', 0x3300}, {'.', 0x3400}, {'/', 0x3500}, {' ', 0x3920},
};

int FindCombo(const CharCombo* table, int count, int key) {
    for (int i = 0; i < count; ++i)
        if (table[i].key == key) return table[i].word;
    return KEY_NONE;
}

}  // namespace

uint8_t UsScanCode(char32_t c) { return c >= 32 && c <= 126 ? UsScan[c - 32] : 0; }

uint16_t TextWord(char32_t c) {
    int code = pc::cp437::FromUnicode(c);
    if (code <= 0 || code > 255) return 0;
    return uint16_t(UsScanCode(c) << 8 | code);
}

int KeyWord(int key, unsigned mods) {
    bool shift = mods & KMOD_SHIFT;
    bool ctrl = mods & KMOD_CTRL;
    // Left Alt is always Alt. Right Alt is AltGr on many layouts, so with a
    // character key it is left to the text that the layout makes of it.
    bool alt = mods & KMOD_LALT;
    bool rightAlt = (mods & KMOD_RALT) && !(mods & KMOD_MODE);

    if (key >= SDLK_F1 && key <= SDLK_F12) {
        int n = key - SDLK_F1;
        if (n >= 10) {  // F11, F12 of the enhanced keyboard
            n -= 10;
            int base = (alt || rightAlt) ? 0x8B : ctrl ? 0x89 : shift ? 0x87 : 0x85;
            return (base + n) << 8;
        }
        int base = (alt || rightAlt) ? 0x68 : ctrl ? 0x5E : shift ? 0x54 : 0x3B;
        return (base + n) << 8;
    }
    for (const NavKey& nav : NavKeys) {
        if (key != nav.sdlKey && key != nav.keypadKey) continue;
        if (key == nav.keypadKey && !(alt || rightAlt || ctrl) && bool(mods & KMOD_NUM) != shift) {
            // Number pad with Num Lock: its digit, with the pad's scan code.
            char c = key == SDLK_KP_PERIOD ? '.' : key == SDLK_KP_0 ? '0' : char('1' + key - SDLK_KP_1);
            return nav.plain << 8 | c;
        }
        if (alt || rightAlt) return key == nav.keypadKey ? KEY_NONE : nav.alt << 8;
        if (ctrl) return nav.ctrl << 8;
        return nav.plain << 8;
    }
    if (key == SDLK_KP_5) {
        if (!(alt || rightAlt || ctrl) && bool(mods & KMOD_NUM) != shift) return 0x4C35;
        return ctrl ? 0x8F00 : KEY_NONE;
    }
    for (const FixedKey& fixed : FixedKeys) {
        if (key != fixed.sdlKey) continue;
        uint16_t word = (alt || rightAlt) ? fixed.alt : ctrl ? fixed.ctrl : shift ? fixed.shift : fixed.plain;
        return word ? word : KEY_NONE;
    }
    if (key & SDLK_SCANCODE_MASK) return KEY_NONE;  // modifiers, locks and keys a PC lacks

    // A character key.
    if (alt) {
        if (key >= 'a' && key <= 'z') return UsScanCode(char32_t(key)) << 8;
        return FindCombo(AltChars, int(sizeof AltChars / sizeof AltChars[0]), key);
    }
    if (ctrl) {
        if (key >= 'a' && key <= 'z') return UsScanCode(char32_t(key)) << 8 | (key - 'a' + 1);
        return FindCombo(CtrlChars, int(sizeof CtrlChars / sizeof CtrlChars[0]), key);
    }
    return KEY_FROM_TEXT;
}

uint8_t FlagsFromMods(unsigned mods, uint8_t oldFlags) {
    uint8_t flags = oldFlags & pc::bios::KF_INSERT;
    if (mods & KMOD_RSHIFT) flags |= pc::bios::KF_RSHIFT;
    if (mods & KMOD_LSHIFT) flags |= pc::bios::KF_LSHIFT;
    if (mods & KMOD_CTRL) flags |= pc::bios::KF_CTRL;
    if (mods & KMOD_ALT) flags |= pc::bios::KF_ALT;
    if (mods & KMOD_SCROLL) flags |= pc::bios::KF_SCROLL;
    if (mods & KMOD_NUM) flags |= pc::bios::KF_NUM;
    if (mods & KMOD_CAPS) flags |= pc::bios::KF_CAPS;
    return flags;
}

}  // namespace pc::window
