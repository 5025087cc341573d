// The menu engine: every text menu and form is a MenuDescriptor handed to
// RunMenu, which draws it, waits for a key or runs the fields, and returns
// the key. Coordinates are 1-based cells.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

struct MenuText {
    int16_t col;  // inside the working area; negative: redraw on refresh
    int16_t row;
    uint8_t attr;
    const char* text;          // null: the program logo with its corner here
    MenuText* next = nullptr;  // LinkMenu links a table of texts
};

struct MenuField {
    int16_t col, row;  // upper-left cell inside the working area
    int16_t width, height;
    uint8_t attr;
    char* buffer;  // width x height characters, row after row
    MenuField* next = nullptr;
    uint8_t options = 0;  // the field editor's FIELD_ options (field_editor.h)
};

struct MenuDescriptor {
    int16_t col;            // box's left screen column; negative: refresh only
    int16_t row;            // box's top screen row
    int16_t width, height;  // frame included
    int16_t frameStyle;     // 0 none, 1-8 / 101-108 framed, 99 frame already there
    const char* title;      // null: none; "<noclear>": frame without clearing
    uint8_t frameAttr;
    MenuText* texts = nullptr;    // LinkMenu hangs the tables here
    MenuField* fields = nullptr;  // with fields the descriptor is a form
};

// A screen writes its texts and its fields as tables, each in drawing
// order, and hangs them on its descriptor here as the chains RunMenu reads;
// an empty table leaves none. The fields' chain starts at `firstField` and
// goes round the table, so Tab still visits the fields in their order.
void LinkMenu(MenuDescriptor& d, std::span<MenuText> texts, std::span<MenuField> fields = {},
              size_t firstField = 0);

// A menu returns the key (characters reduced to 7 bits, other keys whole);
// a form the key that ended its last field (Enter 0x1C0D, Esc 0x011B, F1-F10
// as 1-10). -1 when the box, a text or a field does not fit.
int RunMenu(MenuDescriptor* menu);

// A marked descriptor is redrawn in part by the next RunMenu: its frame
// stays and only its marked texts are rewritten. Marking twice keeps the
// mark; RunMenu clears it.
void MarkForRefresh(MenuDescriptor& d);
void MarkForRefresh(MenuText& t);
void ClearRefreshMark(MenuDescriptor& d);
void ClearRefreshMark(MenuText& t);
