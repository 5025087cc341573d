// The key panel over the design area: one half of the track keys with
// their definitions in short form, browsed with F1 or picked with the mouse.
#include "design/info_panels.h"

#include <cstdio>

#include "design/design_layout.h"
#include "design/panel_parts.h"
#include "design/panel_save_buffer.h"
#include "platform/graphics.h"
#include "platform/host.h"
#include "state/rounding.h"
#include "state/track_def.h"
#include "state/view.h"
#include "ui/graphics_scope.h"
#include "ui/keyboard.h"
#include "ui/mouse_ops.h"

namespace g = pc::bgi;

namespace {

// The panel's rectangle: fixed across, from `top` down on the screen.
constexpr int PANEL_LEFT = 120, PANEL_RIGHT = PANEL_LEFT + KEY_PANEL_WIDTH - 1;
constexpr int PANEL_DEPTH = KEY_PANEL_HEIGHT - 1;
constexpr double PANEL_TOP_VGA = 60.0;  // rows on a square-pixel screen
constexpr int FRAME_TOP = 2, FRAME_BOTTOM = 117;
constexpr int TITLE_LEFT = 296, TITLE_RIGHT = 344, CAPTION_HEIGHT = 8;
constexpr int FOOTER_LEFT = 136, FOOTER_RIGHT = 344, FOOTER_TOP = 112;

// The list: two columns of 13 keys, a row a line of the 8 x 8 font.
constexpr int KEYS_PER_COLUMN = 13;
constexpr int LIST_X = 8, LIST_Y = 8, ROW_PITCH = 8;
constexpr int LIST_LEFT = 128, LIST_RIGHT = 504, LIST_BOTTOM = 111;  // cleared at a swap
constexpr int RIGHT_COLUMN_X = 304;  // mouse x from which a pick is in the right column
constexpr int POINTER_X = 316, POINTER_Y = 60;
constexpr int BEYOND_THE_KEYS = 2 * KEYS_PER_COLUMN;  // a pick below the list

constexpr int ENTRY_SIZE = 48;  // 23 characters when every number fits its field

constexpr char LEGEND_LABEL[] = "Legend: ";
constexpr char LEGEND[] = "ST=Straight, CU=Curve, SW=Switch, XO=Crossover, BL=Structure, UN=Uncouple";
constexpr char TITLE[] = " Keys ";
constexpr char FOOTER_SELECT[] = " L/Select R/Swap ESC/Exit ";
constexpr char FOOTER_BROWSE[] = " ESC to exit, F1 to swap  ";

bool IsLetter(int c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

char FirstKey() { return View.keyListLower ? 'a' : 'A'; }

// The legend goes on the message line; the command loop clears it.
void WriteLegend() {
    SavedGraphicsState keep;
    SetWholeScreenViewport();
    SetDesignTextStyle();
    SetDesignColour(g::YELLOW);
    g::outtextxy(DesignLayout.messageX, DesignLayout.messageY, LEGEND_LABEL);
    SetDesignColour(g::LIGHTCYAN);
    g::outtextxy(DesignLayout.messageX + g::textwidth(LEGEND_LABEL), DesignLayout.messageY, LEGEND);
}

// Each row: the entry of a key and of the key 13 places further.
void DrawList() {
    SetDesignColour(g::LIGHTCYAN);
    const char first = FirstKey();
    for (int row = 0; row < KEYS_PER_COLUMN; ++row) {
        char left[ENTRY_SIZE], right[ENTRY_SIZE], text[2 * ENTRY_SIZE];
        const char k = char(first + row), k2 = char(first + row + KEYS_PER_COLUMN);
        KeyPanelEntry(k, TrackKeys[KeyToIndex(k)], left, sizeof left);
        KeyPanelEntry(k2, TrackKeys[KeyToIndex(k2)], right, sizeof right);
        std::snprintf(text, sizeof text, "%s%s", left, right);
        g::outtextxy(LIST_X, LIST_Y + ROW_PITCH * row, text);
    }
}

// The character of the key under a click. Rows below the list (the
// footer's line, inside the mouse limits) name no key: the character beyond
// the alphabet, which the command loop refuses.
int PickAt(int x, int y, int top) {
    int row = (y - (top + LIST_Y)) >> 3;
    if (row < 0 || row >= KEYS_PER_COLUMN) row = BEYOND_THE_KEYS;
    else if (x >= RIGHT_COLUMN_X) row += KEYS_PER_COLUMN;
    return FirstKey() + row;
}

struct KeyPanel {
    int top;
    bool mouseSelect;
    const SavedGraphicsState& settings;

    void ShowList() {
        DrawList();
        if (mouseSelect) MouseShow();
    }

    void Swap() {
        if (mouseSelect) MouseHide();
        ClearPanelArea(LIST_LEFT, top + LIST_Y, LIST_RIGHT, top + LIST_BOTTOM);
        View.keyListLower = int16_t(1 - View.keyListLower);
        g::settextstyle(settings.text.font, settings.text.direction, settings.text.charsize);
        g::settextjustify(settings.text.horiz, settings.text.vert);
        g::setcolor(settings.colour);
        SetPanelViewport(PANEL_LEFT, top, PANEL_RIGHT, top + PANEL_DEPTH);
        g::settextstyle(g::DEFAULT_FONT, g::HORIZ_DIR, 1);
        ShowList();
    }

    // A letter picked or typed, or 27.
    int Select() {
        for (;;) {
            int x = 0, y = 0;
            const int buttons = MouseStatus(&x, &y);
            if (buttons & MOUSE_LEFT) {
                AwaitRelease(MOUSE_LEFT, &x, &y);
                return PickAt(x, y, top);
            }
            if (buttons & MOUSE_RIGHT) {
                AwaitRelease(MOUSE_RIGHT, &x, &y);
                Swap();
                continue;
            }
            // PollKey lets the front end run, so this wait does not spin.
            const int key = PollKey();
            if (!key) continue;
            const int c = key & 0xFF;
            if (IsLetter(c) || c == CHAR_ESC) return c;
            if (c != 0) DrawList();
        }
    }

    // Esc, as the key word or as the character.
    int Browse() {
        for (;;) {
            const int key = WaitKey();
            if (key == KEY_ESC || key == CHAR_ESC) return key;
            if (key == KEY_F1) Swap();
        }
    }
};

}  // namespace

void KeyPanelEntry(char k, const TrackDef* def, char* out, int size) {
    if (!out || size <= 0) return;
    const std::size_t n = std::size_t(size);
    if (!def) {
        std::snprintf(out, n, "%c <not defined>        ", k);
        return;
    }
    // The fields hold unsigned 16-bit values; a switch or crossover without
    // its extension has 0 for the third.
    const unsigned n1 = uint16_t(def->value1), n2 = uint16_t(def->value2);
    const unsigned n3 = def->ext ? uint16_t(def->ext->value1) : 0;
    switch (def->type) {
    case TRACK_STRAIGHT: std::snprintf(out, n, "%c ST,%2u.%02u             ", k, n1 / 100, n1 % 100); break;
    case TRACK_CURVE:
        std::snprintf(out, n, "%c CU,%2u.%02u,%2u.%1u\370       ", k, n1 / 100, n1 % 100, n2 / 10, n2 % 10);
        break;
    case TRACK_SWITCH:
    case TRACK_CROSSOVER:
        std::snprintf(out, n, "%c %s,%2u.%02u,%2u.%1u\370,%2u.%02u ", k,
                      def->type == TRACK_SWITCH ? "SW" : "XO", n1 / 100, n1 % 100, n2 / 10, n2 % 10, n3 / 100,
                      n3 % 100);
        break;
    case TRACK_STRUCTURE:
        std::snprintf(out, n, "%c BL,%2u.%02u x %2u.%02u     ", k, n1 / 100, n1 % 100, n2 / 100, n2 % 100);
        break;
    case TRACK_UNCOUPLE: std::snprintf(out, n, "%c UN,%2u.%02u             ", k, n1 / 100, n1 % 100); break;
    default: std::snprintf(out, n, "%c <bad structure>      ", k); break;
    }
}

int ShowKeyPanel(int mouseSelect) {
    const PanelBuffer buffer = PanelSaveBuffer();
    if (!buffer.data) return 0;
    SavedGraphicsState keep;
    WriteLegend();

    const int top = RoundToInt(PANEL_TOP_VGA / View.aspect);
    const int bottom = top + PANEL_DEPTH;
    SetWholeScreenViewport();
    SavedPixels under(PANEL_LEFT, top, PANEL_RIGHT, bottom, buffer.data, buffer.size);
    if (!under.Saved()) return 0;

    OpenPanelBox(PANEL_LEFT, top, PANEL_RIGHT, bottom, top + FRAME_TOP, top + FRAME_BOTTOM);
    SetDesignColour(g::YELLOW);
    WritePanelCaption(TITLE_LEFT, top, TITLE_RIGHT, top + CAPTION_HEIGHT, TITLE);
    WritePanelCaption(FOOTER_LEFT, top + FOOTER_TOP, FOOTER_RIGHT, top + FOOTER_TOP + CAPTION_HEIGHT,
                      mouseSelect ? FOOTER_SELECT : FOOTER_BROWSE);

    SetPanelViewport(PANEL_LEFT, top, PANEL_RIGHT, bottom);
    if (mouseSelect) {
        MouseLimits(LIST_LEFT, LIST_RIGHT, top + LIST_Y, top + FOOTER_TOP);
        MouseMoveTo(POINTER_X, top + POINTER_Y);
    }

    NoMouseArea noMap;
    KeyPanel panel{top, mouseSelect != 0, keep};
    panel.ShowList();
    const int result = mouseSelect ? panel.Select() : panel.Browse();
    if (mouseSelect) MouseHide();
    return result;  // the pixels go back, then the settings
}
