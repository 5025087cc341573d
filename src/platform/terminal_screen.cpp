#include "platform/terminal_screen.h"

#include <vterm.h>

#include <cstring>

#include "platform/cp437.h"
#include "platform/display.h"
#include "platform/window.h"

namespace pc::terminal {

namespace {

constexpr int DEFAULT_FOREGROUND = 7;  // the PC's normal attribute 7
constexpr int DEFAULT_BACKGROUND = 0;
constexpr uint8_t INTENSE = 0x08;
constexpr uint8_t BLINK = 0x80;
constexpr uint32_t WIDE_CHARACTER_RIGHT_HALF = 0xFFFFFFFF;

VTerm* Term = nullptr;
VTermScreen* Screen = nullptr;
Sink Output = nullptr;
bool CursorShown = true;

void ToSink(const char* bytes, size_t size, void*) {
    if (Output) Output(bytes, size);
}

int TermProperty(VTermProp prop, VTermValue* value, void*) {
    if (prop == VTERM_PROP_CURSORVISIBLE) CursorShown = value->boolean;
    return 1;
}

const VTermScreenCallbacks SCREEN_CALLBACKS = {nullptr, nullptr, nullptr, TermProperty,
                                               nullptr, nullptr, nullptr, nullptr};

int CellColour(VTermColor colour, bool foreground) {
    if (foreground && VTERM_COLOR_IS_DEFAULT_FG(&colour)) return DEFAULT_FOREGROUND;
    if (!foreground && VTERM_COLOR_IS_DEFAULT_BG(&colour)) return DEFAULT_BACKGROUND;
    if (VTERM_COLOR_IS_INDEXED(&colour)) {
        if (colour.indexed.idx < 16) return PcColourOfAnsi(colour.indexed.idx);
        vterm_screen_convert_color_to_rgb(Screen, &colour);
    }
    return NearestPcColour(uint32_t(colour.rgb.red) << 16 | uint32_t(colour.rgb.green) << 8 | colour.rgb.blue,
                           16);
}

// Bold is the intense foreground; a text-mode background has eight colours
// (the attribute's top bit is blink), so a bright one loses its intensity.
uint8_t CellAttribute(const VTermScreenCell& cell) {
    int fg = CellColour(cell.fg, true), bg = CellColour(cell.bg, false);
    if (cell.attrs.bold) fg |= INTENSE;
    if (cell.attrs.reverse) std::swap(fg, bg);
    uint8_t attr = uint8_t((bg & 0x07) << 4 | (fg & 0x0F));
    if (cell.attrs.blink) attr |= BLINK;
    return attr;
}

uint8_t CellCharacter(const VTermScreenCell& cell) {
    const uint32_t c = cell.chars[0];
    if (c == 0 || c == WIDE_CHARACTER_RIGHT_HALF) return ' ';
    const int code = cp437::FromUnicode(char32_t(c));
    // Combining marks are dropped with the base kept; a wide character
    // cannot be shown in one cell.
    if (code <= 0 || cell.width > 1) return '?';
    return uint8_t(code);
}

void Send(const char* bytes, size_t size) {
    if (Output) Output(bytes, size);
}

struct SpecialKey {
    uint8_t scan;
    VTermKey key;
    VTermModifier mod;
};

// Keys without a character, by the scan code of their BIOS word.
constexpr VTermModifier NONE = VTERM_MOD_NONE, SHIFT = VTERM_MOD_SHIFT, CTRL = VTERM_MOD_CTRL,
                        ALT = VTERM_MOD_ALT;
const SpecialKey SPECIAL_KEYS[] = {
    {0x0F, VTERM_KEY_TAB, SHIFT},     {0x94, VTERM_KEY_TAB, CTRL},     {0x0E, VTERM_KEY_BACKSPACE, ALT},
    {0x1C, VTERM_KEY_ENTER, ALT},     {0x01, VTERM_KEY_ESCAPE, ALT},   {0x47, VTERM_KEY_HOME, NONE},
    {0x77, VTERM_KEY_HOME, CTRL},     {0x97, VTERM_KEY_HOME, ALT},     {0x48, VTERM_KEY_UP, NONE},
    {0x8D, VTERM_KEY_UP, CTRL},       {0x98, VTERM_KEY_UP, ALT},       {0x49, VTERM_KEY_PAGEUP, NONE},
    {0x84, VTERM_KEY_PAGEUP, CTRL},   {0x99, VTERM_KEY_PAGEUP, ALT},   {0x4B, VTERM_KEY_LEFT, NONE},
    {0x73, VTERM_KEY_LEFT, CTRL},     {0x9B, VTERM_KEY_LEFT, ALT},     {0x4D, VTERM_KEY_RIGHT, NONE},
    {0x74, VTERM_KEY_RIGHT, CTRL},    {0x9D, VTERM_KEY_RIGHT, ALT},    {0x4F, VTERM_KEY_END, NONE},
    {0x75, VTERM_KEY_END, CTRL},      {0x9F, VTERM_KEY_END, ALT},      {0x50, VTERM_KEY_DOWN, NONE},
    {0x91, VTERM_KEY_DOWN, CTRL},     {0xA0, VTERM_KEY_DOWN, ALT},     {0x51, VTERM_KEY_PAGEDOWN, NONE},
    {0x76, VTERM_KEY_PAGEDOWN, CTRL}, {0xA1, VTERM_KEY_PAGEDOWN, ALT}, {0x52, VTERM_KEY_INS, NONE},
    {0x92, VTERM_KEY_INS, CTRL},      {0xA2, VTERM_KEY_INS, ALT},      {0x53, VTERM_KEY_DEL, NONE},
    {0x93, VTERM_KEY_DEL, CTRL},      {0xA3, VTERM_KEY_DEL, ALT},
};

// F1-F10 of each shift state start at these scan codes, F11 and F12 at the
// second.
struct FunctionKeys {
    uint8_t first, eleventh;
    VTermModifier mod;
};
const FunctionKeys FUNCTION_KEYS[] = {
    {0x3B, 0x85, NONE}, {0x54, 0x87, SHIFT}, {0x5E, 0x89, CTRL}, {0x68, 0x8B, ALT}};

constexpr uint8_t ALT_DIGIT_FIRST = 0x78;  // Alt-1 to Alt-9, Alt-0, Alt--, Alt-=
constexpr char ALT_DIGITS[] = "1234567890-=";

bool TypeSpecial(uint8_t scan) {
    for (const SpecialKey& k : SPECIAL_KEYS)
        if (k.scan == scan) {
            vterm_keyboard_key(Term, k.key, k.mod);
            return true;
        }
    for (const FunctionKeys& f : FUNCTION_KEYS) {
        if (scan >= f.first && scan < f.first + 10) {
            vterm_keyboard_key(Term, VTermKey(VTERM_KEY_FUNCTION(1 + scan - f.first)), f.mod);
            return true;
        }
        if (scan == f.eleventh || scan == f.eleventh + 1) {
            vterm_keyboard_key(Term, VTermKey(VTERM_KEY_FUNCTION(11 + scan - f.eleventh)), f.mod);
            return true;
        }
    }
    if (scan >= ALT_DIGIT_FIRST && scan < ALT_DIGIT_FIRST + sizeof ALT_DIGITS - 1) {
        vterm_keyboard_unichar(Term, uint32_t(ALT_DIGITS[scan - ALT_DIGIT_FIRST]), ALT);
        return true;
    }
    // Alt with a letter gives the letter key's scan code alone.
    for (char32_t c = 'a'; c <= 'z'; ++c)
        if (window::UsScanCode(c) == scan) {
            vterm_keyboard_unichar(Term, uint32_t(c), ALT);
            return true;
        }
    return false;
}

}  // namespace

int PcColourOfAnsi(int ansi) {
    // ANSI's order is red, green, blue in the bits; the PC's blue, green, red.
    static const int PC_OF_ANSI[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    ansi &= 0x0F;
    return PC_OF_ANSI[ansi & 7] | (ansi & 8);
}

int NearestPcColour(uint32_t rgb, int count) {
    int best = 0;
    long bestDistance = -1;
    for (int i = 0; i < count && i < 16; ++i) {
        const uint32_t pc = display::PcColours[i];
        long d = 0;
        for (int shift : {16, 8, 0}) {
            const long diff = long((rgb >> shift) & 0xFF) - long((pc >> shift) & 0xFF);
            d += diff * diff;
        }
        if (bestDistance < 0 || d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

bool Open(Sink sink) {
    Close();
    Term = vterm_new(ROWS, COLS);
    if (!Term) return false;
    vterm_set_utf8(Term, 1);
    vterm_output_set_callback(Term, ToSink, nullptr);
    Screen = vterm_obtain_screen(Term);
    vterm_screen_set_callbacks(Screen, &SCREEN_CALLBACKS, nullptr);
    vterm_screen_enable_altscreen(Screen, 1);
    vterm_screen_reset(Screen, 1);
    Output = sink;
    CursorShown = true;
    return true;
}

void Close() {
    if (Term) vterm_free(Term);
    Term = nullptr;
    Screen = nullptr;
    Output = nullptr;
}

bool IsOpen() { return Term != nullptr; }

void Write(const char* bytes, size_t size) {
    if (Term && size) vterm_input_write(Term, bytes, size);
}

void Write(const char* text) { Write(text, std::strlen(text)); }

void Show() {
    if (!Term) return;
    bool changed = false;
    for (int r = 0; r < ROWS; ++r)
        for (int c = 0; c < COLS; ++c) {
            VTermScreenCell cell;
            vterm_screen_get_cell(Screen, VTermPos{r, c}, &cell);
            const display::Cell shown = {CellCharacter(cell), CellAttribute(cell)};
            display::Cell& at = display::Text[r][c];
            if (at.ch != shown.ch || at.attr != shown.attr) {
                at = shown;
                changed = true;
            }
        }
    VTermPos cursor;
    vterm_state_get_cursorpos(vterm_obtain_state(Term), &cursor);
    if (display::CursorRow != cursor.row || display::CursorCol != cursor.col
        || display::CursorVisible != CursorShown) {
        display::CursorRow = cursor.row;
        display::CursorCol = cursor.col;
        display::CursorVisible = CursorShown;
        changed = true;
    }
    if (changed) display::Touch();
}

void Type(uint16_t word) {
    if (!Term) return;
    const uint8_t ch = uint8_t(word & 0xFF), scan = uint8_t(word >> 8);
    const bool grey = ch == 0xE0 && scan != 0;  // the enhanced keyboard's own keys
    if (ch != 0 && !grey) {
        switch (scan) {
        case 0x1C:
            if (ch == '\r') {
                vterm_keyboard_key(Term, VTERM_KEY_ENTER, NONE);
                return;
            }
            break;
        case 0x0E:
            if (ch == 0x08) {
                vterm_keyboard_key(Term, VTERM_KEY_BACKSPACE, NONE);
                return;
            }
            break;
        case 0x0F:
            if (ch == '\t') {
                vterm_keyboard_key(Term, VTERM_KEY_TAB, NONE);
                return;
            }
            break;
        case 0x01:
            if (ch == 0x1B) {
                vterm_keyboard_key(Term, VTERM_KEY_ESCAPE, NONE);
                return;
            }
            break;
        default: break;
        }
        if (ch < 0x20 || ch == 0x7F) {  // Ctrl with a letter: the control character itself
            const char byte = char(ch);
            Send(&byte, 1);
            return;
        }
        vterm_keyboard_unichar(Term, uint32_t(cp437::ToUnicode(ch)), NONE);
        return;
    }
    if (word == 0x0300) {  // Ctrl-2: NUL
        Send("", 1);
        return;
    }
    TypeSpecial(scan);
}

}  // namespace pc::terminal
