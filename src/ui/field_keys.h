// What a key does in the field editor, apart from the screen: the field's
// cells held in memory, the cursor and the key's result. The editor reads
// the cells from the screen before each key and writes them back after.
#pragma once
#include <cstdint>
#include <vector>

struct FieldState {
    int width, height;
    uint8_t normal;              // the field's text attribute
    uint8_t options;             // FIELD_ options (field_editor.h)
    std::vector<uint8_t> cells;  // character/attribute pairs, row after row
    int col = 1, row = 1;        // the cursor, 1-based
    bool untouched = true;       // no key yet: the first row is highlighted
    bool full = false;           // the last cell has just been typed in
};

struct FieldStep {
    bool leave;  // the editing ends with `result` (EditField's key)
    int result;
    bool beep;
};

// A field of the size and attribute, its cells blank.
FieldState MakeFieldState(int width, int height, uint8_t normal, uint8_t options);

// One key (a BIOS word from WaitKey); insert: the BIOS Insert flag.
FieldStep FieldKey(FieldState& f, int key, bool insert);

// The cells of row r (1-based) take the attribute.
void PaintFieldRow(FieldState& f, int r, uint8_t attr);
