#include "ui/field_keys.h"

#include "platform/cp437.h"
#include "ui/field_editor.h"
#include "ui/keys.h"

namespace {

uint8_t* Cell(FieldState& f, int r, int c) { return &f.cells[size_t(2 * ((r - 1) * f.width + (c - 1)))]; }

// Cells from..to (1-based) of a row become blanks in the normal attribute.
void Blank(FieldState& f, int r, int from, int to) {
    for (int c = from; c <= to; ++c) {
        Cell(f, r, c)[0] = ' ';
        Cell(f, r, c)[1] = f.normal;
    }
}

// The cells from column from (2 to width + 1) onward move one cell left,
// the one at from - 1 is lost and the last cell becomes a blank.
void PullLeft(FieldState& f, int r, int from) {
    for (int c = from; c <= f.width; ++c) {
        Cell(f, r, c - 1)[0] = Cell(f, r, c)[0];
        Cell(f, r, c - 1)[1] = Cell(f, r, c)[1];
    }
    Blank(f, r, f.width, f.width);
}

// Writes ch at column c; in insert mode the cells from c onward first move
// one cell right and the row's last character is lost.
void Put(FieldState& f, int r, int c, uint8_t ch, bool insert) {
    if (insert)
        for (int i = f.width; i > c; --i) {
            Cell(f, r, i)[0] = Cell(f, r, i - 1)[0];
            Cell(f, r, i)[1] = Cell(f, r, i - 1)[1];
        }
    Cell(f, r, c)[0] = ch;
    Cell(f, r, c)[1] = f.normal;
}

bool LastCellUsed(FieldState& f, int r) { return Cell(f, r, f.width)[0] != ' '; }

// The column after the row's last non-blank character, 1 in a blank row.
int End(FieldState& f, int r) {
    int last = f.width;
    while (last >= 1 && Cell(f, r, last)[0] == ' ') --last;
    return last + 1 > f.width ? f.width : last + 1;
}

int NextRow(int r, int h) { return r == h ? 1 : r + 1; }
int PreviousRow(int r, int h) { return r == 1 ? h : r - 1; }

bool IsPrintable(int ch) { return ch >= 0x20 && ch <= 0x7E; }
// A letter from 128 up comes without a scan code, as Alt and the keypad
// type it; an enhanced keyboard's grey keys bring 0xE0 with theirs.
bool IsPcLetter(int key, uint8_t options) {
    return (options & FIELD_PC_LETTERS) && (key & 0xFF00) == 0 && pc::cp437::IsLetterCode(uint8_t(key));
}

// F1 to F10 as 1 to 10, else 0.
int FunctionKeyNumber(int key) {
    if ((key & 0xFF) != 0) return 0;
    int scan = key >> 8;
    return scan >= (KEY_F1 >> 8) && scan <= (KEY_F10 >> 8) ? scan - (KEY_F1 >> 8) + 1 : 0;
}

// A key that moves the cursor or changes the row it is on; a beep for a
// character refused.
bool EditKey(FieldState& f, int key, bool insert, bool* nowFull) {
    const int W = f.width, H = f.height;
    int& col = f.col;
    int& row = f.row;
    switch (key) {
    case KEY_LEFT:
        if (col > 1) {
            --col;
        } else {
            col = W;
            row = PreviousRow(row, H);
        }
        return false;
    case KEY_RIGHT:
        if (col < W) {
            ++col;
        } else {
            col = 1;
            row = NextRow(row, H);
        }
        return false;
    case KEY_HOME: col = 1; return false;
    case KEY_END: col = End(f, row); return false;
    case KEY_CTRL_HOME: col = 1, row = 1; return false;
    case KEY_CTRL_END: col = W, row = H; return false;
    case KEY_BACKSPACE:
        if (col > 1) {
            PullLeft(f, row, col);
            --col;
        }
        return false;
    case KEY_DELETE: PullLeft(f, row, col + 1); return false;
    case KEY_SHIFT_F10: Blank(f, row, col, W); return false;
    }
    // The first key that types (or is refused) replaces the untouched
    // contents.
    if (f.untouched) Blank(f, 1, 1, W);
    if (!IsPrintable(key & 0xFF) && !IsPcLetter(key, f.options)) return true;
    const bool stopsAtEnd = f.options & FIELD_STOPS_AT_END;
    if (stopsAtEnd && ((f.full && col == W && row == H) || (insert && LastCellUsed(f, row)))) {
        *nowFull = f.full;
        return true;
    }
    Put(f, row, col, uint8_t(key & 0xFF), insert);
    if (col == W && row == H && stopsAtEnd) {
        *nowFull = true;  // the cursor stays
    } else if (col == W && row == H) {
        col = 1, row = 1;
    } else if (col == W) {
        col = 1, ++row;
    } else {
        ++col;
    }
    return false;
}

}  // namespace

FieldState MakeFieldState(int width, int height, uint8_t normal, uint8_t options) {
    FieldState f{width, height, normal, options, {}};
    f.cells.resize(size_t(2 * width * height));
    for (int r = 1; r <= height; ++r) Blank(f, r, 1, width);
    return f;
}

void PaintFieldRow(FieldState& f, int r, uint8_t attr) {
    for (int c = 1; c <= f.width; ++c) Cell(f, r, c)[1] = attr;
}

FieldStep FieldKey(FieldState& f, int key, bool insert) {
    if ((key & 0xFF) >= 0xD0 && !IsPcLetter(key, f.options)) return {true, key & 0xFF, false};
    if (f.untouched) PaintFieldRow(f, 1, f.normal);
    const bool oneRow = f.height == 1;
    FieldStep step = {true, 0, false};
    bool nowFull = false;
    switch (key) {
    case KEY_ESC: step.result = KEY_ESC; break;
    case KEY_ENTER:
    case KEY_TAB:
        if (oneRow) {
            step.result = key == KEY_ENTER ? 0 : KEY_TAB;
            break;
        }
        step.leave = false;
        f.col = 1;
        f.row = NextRow(f.row, f.height);
        break;
    case KEY_SHIFT_TAB:
        if (oneRow) {
            step.result = KEY_SHIFT_TAB;
            break;
        }
        step.leave = false;
        f.col = 1;
        f.row = PreviousRow(f.row, f.height);
        break;
    case KEY_DOWN:
    case KEY_UP:
        if (oneRow) {
            step.result = key;
            break;
        }
        step.leave = false;
        f.row = key == KEY_DOWN ? NextRow(f.row, f.height) : PreviousRow(f.row, f.height);
        break;
    default:
        if (int n = FunctionKeyNumber(key)) {
            step.result = n;
            break;
        }
        step.leave = false;
        step.beep = EditKey(f, key, insert, &nowFull);
        break;
    }
    f.untouched = false;
    f.full = nowFull;
    return step;
}
