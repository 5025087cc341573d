#include "ui/field_editor.h"

#include "platform/bios.h"
#include "platform/conio.h"
#include "platform/cp437.h"
#include "state/settings.h"
#include "ui/error_box.h"
#include "ui/keyboard.h"
#include "ui/keys.h"

namespace {

// The field: the text window, absolute cells, and one row of working
// cells (character/attribute pairs).
struct Field {
    int left, top, width, height;
    uint8_t normal;
    uint8_t row[2 * 80];  // a text window is at most 80 cells wide

    void Read(int r) { pc::conio::gettext(left, top + r - 1, left + width - 1, top + r - 1, row); }
    void Write(int r) { pc::conio::puttext(left, top + r - 1, left + width - 1, top + r - 1, row); }
    uint8_t& Ch(int c) { return row[2 * (c - 1)]; }

    void PaintRow(int r, uint8_t attr) {
        Read(r);
        for (int c = 1; c <= width; ++c)
            row[2 * (c - 1) + 1] = attr;
        Write(r);
    }
    // Cells from..to (1-based) of a row become blanks in the normal attribute.
    void Blank(int r, int from, int to) {
        Read(r);
        for (int c = from; c <= to; ++c) {
            row[2 * (c - 1)] = ' ';
            row[2 * (c - 1) + 1] = normal;
        }
        Write(r);
    }
    // The cells from column from (2 to width + 1) onward move one cell
    // left, the one at from - 1 is lost and the last cell becomes a blank.
    void PullLeft(int r, int from) {
        Read(r);
        for (int c = from; c <= width; ++c) {
            row[2 * (c - 2)] = row[2 * (c - 1)];
            row[2 * (c - 2) + 1] = row[2 * (c - 1) + 1];
        }
        row[2 * (width - 1)] = ' ';
        row[2 * (width - 1) + 1] = normal;
        Write(r);
    }
    // Writes ch at column c; in insert mode the cells from c onward first
    // move one cell right and the row's last character is lost.
    void Put(int r, int c, uint8_t ch, bool insert) {
        Read(r);
        if (insert)
            for (int i = width; i > c; --i) {
                row[2 * (i - 1)] = row[2 * (i - 2)];
                row[2 * (i - 1) + 1] = row[2 * (i - 2) + 1];
            }
        row[2 * (c - 1)] = ch;
        row[2 * (c - 1) + 1] = normal;
        Write(r);  // never through the console: the last cell must not scroll
    }
    bool LastCellUsed(int r) {
        Read(r);
        return Ch(width) != ' ';
    }
    // The column after the row's last non-blank character, 1 in a blank row.
    int End(int r) {
        Read(r);
        int last = width;
        while (last >= 1 && Ch(last) == ' ')
            --last;
        return last + 1 > width ? width : last + 1;
    }
};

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
    if ((key & 0xFF) != 0)
        return 0;
    int scan = key >> 8;
    return scan >= (KEY_F1 >> 8) && scan <= (KEY_F10 >> 8) ? scan - (KEY_F1 >> 8) + 1 : 0;
}

}  // namespace

uint8_t FieldHighlight(uint8_t normal) {
    if (Settings.colourScheme[0] == 'M')
        return normal == 0x07 ? 0x70 : 0xF0;
    return uint8_t((normal & 0x80) | ((normal & 0x07) << 4) | ((normal >> 4) & 0x07));
}

int EditField(uint8_t options) {
    namespace c = pc::conio;
    c::text_info ti;
    c::gettextinfo(&ti);
    Field f{ti.winleft, ti.wintop, ti.winright - ti.winleft + 1, ti.winbottom - ti.wintop + 1,
            ti.attribute, {}};
    if (f.width < 1 || f.width > 80) return -1;
    const int W = f.width, H = f.height;
    const bool oneRow = H == 1;

    f.PaintRow(1, FieldHighlight(f.normal));
    c::gotoxy(1, 1);
    c::_setcursortype(c::_NORMALCURSOR);

    const bool stopsAtEnd = options & FIELD_STOPS_AT_END;
    bool untouched = true;
    bool full = false;   // the last cell has just been typed in
    int result = 0;
    for (;;) {
        int key = WaitKey();
        if ((key & 0xFF) >= 0xD0 && !IsPcLetter(key, options)) {
            result = key & 0xFF;
            break;
        }
        if (untouched)
            f.PaintRow(1, f.normal);
        bool insert = KeyboardFlags & pc::bios::KF_INSERT;
        bool nowFull = false;
        int col = c::wherex(), row = c::wherey();
        bool leave = true;
        switch (key) {
        case KEY_ESC:
            result = KEY_ESC;
            break;
        case KEY_ENTER:
        case KEY_TAB:
            if (oneRow) {
                result = key == KEY_ENTER ? 0 : KEY_TAB;
                break;
            }
            leave = false;
            col = 1;
            row = NextRow(row, H);
            break;
        case KEY_SHIFT_TAB:
            if (oneRow) {
                result = KEY_SHIFT_TAB;
                break;
            }
            leave = false;
            col = 1;
            row = PreviousRow(row, H);
            break;
        case KEY_DOWN:
        case KEY_UP:
            if (oneRow) {
                result = key;
                break;
            }
            leave = false;
            row = key == KEY_DOWN ? NextRow(row, H) : PreviousRow(row, H);
            break;
        default:
            if (int n = FunctionKeyNumber(key)) {
                result = n;
                break;
            }
            leave = false;
            switch (key) {
            case KEY_LEFT:
                if (col > 1) {
                    --col;
                } else {
                    col = W;
                    row = PreviousRow(row, H);
                }
                break;
            case KEY_RIGHT:
                if (col < W) {
                    ++col;
                } else {
                    col = 1;
                    row = NextRow(row, H);
                }
                break;
            case KEY_HOME:
                col = 1;
                break;
            case KEY_END:
                col = f.End(row);
                break;
            case KEY_CTRL_HOME:
                col = 1;
                row = 1;
                break;
            case KEY_CTRL_END:
                col = W;
                row = H;
                break;
            case KEY_BACKSPACE:
                if (col > 1) {
                    f.PullLeft(row, col);
                    --col;
                }
                break;
            case KEY_DELETE:
                f.PullLeft(row, col + 1);
                break;
            case KEY_SHIFT_F10:
                f.Blank(row, col, W);
                break;
            default:
                // The first key that types (or is refused) replaces the
                // untouched contents.
                if (untouched)
                    f.Blank(1, 1, W);
                if (!IsPrintable(key & 0xFF) && !IsPcLetter(key, options)) {
                    Beep();
                    break;
                }
                if (stopsAtEnd && ((full && col == W && row == H) || (insert && f.LastCellUsed(row)))) {
                    Beep();
                    nowFull = full;
                    break;
                }
                f.Put(row, col, uint8_t(key & 0xFF), insert);
                if (col == W && row == H && stopsAtEnd) {
                    nowFull = true;   // the cursor stays
                } else if (col == W && row == H) {
                    col = 1;
                    row = 1;
                } else if (col == W) {
                    col = 1;
                    ++row;
                } else {
                    ++col;
                }
                break;
            }
        }
        untouched = false;
        full = nowFull;
        if (leave)
            break;
        c::gotoxy(col, row);
    }
    if (untouched)
        f.PaintRow(1, f.normal);
    c::_setcursortype(c::_NOCURSOR);
    return result;
}
