#include <string>
#include <vector>

#include "platform/host.h"
#include "ui/field_editor.h"
#include "ui/menu.h"
#include "ui_fixture.h"

namespace c = pc::conio;

namespace {

constexpr int LEFT = 10, TOP = 5;  // the field's first cell on the screen
constexpr uint8_t NORMAL = 0x1E;

struct EditResult {
    int key;
    std::string text;  // the field's cells, row after row
    int col, row;      // the cursor when the editing ended
    int beeps;
    std::vector<uint8_t> attrs;
};

class FieldEditorTest : public UiTest {
protected:
    // Shows text (width x height characters) as a field, runs the editor
    // on it with the keys and reads back what it left.
    EditResult Edit(const std::string& text, int width, int height, std::vector<int> keys,
                    bool insert = false, uint8_t options = 0) {
        FillPattern();
        for (int i = 0; i < width * height; ++i)
            pc::display::Text[TOP - 1 + i / width][LEFT - 1 + i % width] = {uint8_t(text[i]), NORMAL};
        if (insert) pc::bios::SetKeyboardFlags(pc::bios::KF_INSERT);
        for (int k : keys) EXPECT_TRUE(pc::bios::PushKey(uint16_t(k)));
        c::window(LEFT, TOP, LEFT + width - 1, TOP + height - 1);
        c::textattr(NORMAL);
        std::vector<std::string> log;
        pc::host::CaptureLog(&log);
        EditResult r;
        r.key = EditField(options);
        pc::host::CaptureLog(nullptr);
        r.col = c::wherex();
        r.row = c::wherey();
        r.beeps = int(std::count(log.begin(), log.end(), "beep"));
        for (int i = 0; i < width * height; ++i) {
            r.text += char(Ch(LEFT + i % width, TOP + i / width));
            r.attrs.push_back(Attr(LEFT + i % width, TOP + i / width));
        }
        EXPECT_TRUE(pc::bios::KeyBufferEmpty());
        c::window(1, 1, 80, 25);
        return r;
    }
};

struct Case {
    const char* name;
    const char* text;
    int width, height;
    bool insert;
    std::vector<int> keys;  // the last one ends the editing
    const char* result;
    int col, row, beeps;
};

}  // namespace

TEST_F(FieldEditorTest, KeySequences) {
    const int ESC = KEY_ESC, BS = KEY_BACKSPACE;
    const Case cases[] = {
        // Untouched contents: a character replaces them, a cursor key keeps them.
        {"typing replaces", "8 ", 2, 1, false, {'1', '2', ESC}, "12", 1, 1, 0},
        {"right first keeps", "8 ", 2, 1, false, {KEY_RIGHT, '5', ESC}, "85", 1, 1, 0},
        {"refused first key blanks", "8 ", 2, 1, false, {KEY_PGUP, ESC}, "  ", 1, 1, 1},
        {"control character beeps", "abc", 3, 1, false, {KEY_HOME, 0x2E03, ESC}, "abc", 1, 1, 1},
        {"above 0x7E beeps", "abc", 3, 1, false, {KEY_END, 0x00A0, ESC}, "abc", 3, 1, 1},
        {"backspace first keeps", "abc", 3, 1, false, {KEY_END, BS, 'x', ESC}, "ax ", 3, 1, 0},
        // Moving in one row.
        {"end after two characters", "ab   ", 5, 1, false, {KEY_END, ESC}, "ab   ", 3, 1, 0},
        {"end in a blank row", "     ", 5, 1, false, {KEY_END, ESC}, "     ", 1, 1, 0},
        {"end in a full row", "abcde", 5, 1, false, {KEY_END, ESC}, "abcde", 5, 1, 0},
        {"end sees inner blanks", "a c  ", 5, 1, false, {KEY_END, ESC}, "a c  ", 4, 1, 0},
        {"left wraps to the last cell", "abcde", 5, 1, false, {KEY_LEFT, ESC}, "abcde", 5, 1, 0},
        {"right wraps to the first", "abcde", 5, 1, false, {KEY_CTRL_END, KEY_RIGHT, ESC}, "abcde", 1, 1, 0},
        {"home", "abcde", 5, 1, false, {KEY_RIGHT, KEY_RIGHT, KEY_HOME, ESC}, "abcde", 1, 1, 0},
        // Deleting.
        {"backspace on column 1", "abcde", 5, 1, false, {BS, ESC}, "abcde", 1, 1, 0},
        {"backspace", "abcde", 5, 1, false, {KEY_RIGHT, KEY_RIGHT, BS, ESC}, "acde ", 2, 1, 0},
        {"delete", "abcde", 5, 1, false, {KEY_RIGHT, KEY_DELETE, ESC}, "acde ", 2, 1, 0},
        {"delete on the last cell", "abcde", 5, 1, false, {KEY_CTRL_END, KEY_DELETE, ESC}, "abcd ", 5, 1, 0},
        {"shift-F10", "abcde", 5, 1, false, {KEY_RIGHT, KEY_RIGHT, KEY_SHIFT_F10, ESC}, "ab   ", 3, 1, 0},
        // Overwrite typing after the first key.
        {"typing on", "abcde", 5, 1, false, {KEY_RIGHT, 'x', 'y', ESC}, "axyde", 4, 1, 0},
        {"last cell returns to the first", "abcde", 5, 1, false, {KEY_CTRL_END, 'z', ESC}, "abcdz", 1, 1, 0},
        // Insert mode: the rest of the row moves right, its last character is lost.
        {"insert", "abcde", 5, 1, true, {KEY_RIGHT, 'x', ESC}, "axbcd", 3, 1, 0},
        {"insert twice", "abcde", 5, 1, true, {KEY_RIGHT, 'x', 'y', ESC}, "axybc", 4, 1, 0},
        {"insert in the last cell", "abcde", 5, 1, true, {KEY_END, 'x', ESC}, "abcdx", 1, 1, 0},
        {"insert first blanks", "abcde", 5, 1, true, {'x', 'y', ESC}, "xy   ", 3, 1, 0},
        // Several rows: the keys that leave a one-row field move between rows.
        {"tab goes to the next row",
         "abcdefghi",
         3,
         3,
         false,
         {KEY_RIGHT, KEY_TAB, ESC},
         "abcdefghi",
         1,
         2,
         0},
        {"enter wraps to the first row",
         "abcdefghi",
         3,
         3,
         false,
         {KEY_ENTER, KEY_ENTER, KEY_ENTER, ESC},
         "abcdefghi",
         1,
         1,
         0},
        {"shift-tab wraps to the last row",
         "abcdefghi",
         3,
         3,
         false,
         {KEY_RIGHT, KEY_SHIFT_TAB, ESC},
         "abcdefghi",
         1,
         3,
         0},
        {"down keeps the column and wraps",
         "abcdefghi",
         3,
         3,
         false,
         {KEY_RIGHT, KEY_DOWN, KEY_DOWN, KEY_DOWN, ESC},
         "abcdefghi",
         2,
         1,
         0},
        {"up wraps", "abcdefghi", 3, 3, false, {KEY_RIGHT, KEY_UP, ESC}, "abcdefghi", 2, 3, 0},
        {"left to the previous row",
         "abcdefghi",
         3,
         3,
         false,
         {KEY_DOWN, KEY_LEFT, ESC},
         "abcdefghi",
         3,
         1,
         0},
        {"left from the first cell", "abcdefghi", 3, 3, false, {KEY_LEFT, ESC}, "abcdefghi", 3, 3, 0},
        {"right to the next row", "abcdefghi", 3, 3, false, {KEY_END, KEY_RIGHT, ESC}, "abcdefghi", 1, 2, 0},
        {"ctrl-end and ctrl-home",
         "abcdefghi",
         3,
         3,
         false,
         {KEY_CTRL_END, KEY_CTRL_HOME, KEY_RIGHT, ESC},
         "abcdefghi",
         2,
         1,
         0},
        {"first character blanks the first row only",
         "abcdefghi",
         3,
         3,
         false,
         {'x', ESC},
         "x  defghi",
         2,
         1,
         0},
        {"typing runs on into the next row",
         "abcdefghi",
         3,
         3,
         false,
         {KEY_END, 'x', 'y', ESC},
         "abxyefghi",
         2,
         2,
         0},
        {"last cell of the last row",
         "abcdefghi",
         3,
         3,
         false,
         {KEY_CTRL_END, 'z', ESC},
         "abcdefghz",
         1,
         1,
         0},
        {"row keys act on the cursor's row",
         "abcdefghi",
         3,
         3,
         false,
         {KEY_DOWN, KEY_DELETE, KEY_DOWN, KEY_RIGHT, KEY_SHIFT_F10, ESC},
         "abcef g  ",
         2,
         3,
         0},
        {"insert stays in its row", "abcdefghi", 3, 3, true, {KEY_DOWN, 'x', ESC}, "abcxdeghi", 2, 2, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Snapshot around;
        EditResult r = Edit(k.text, k.width, k.height, k.keys, k.insert);
        EXPECT_EQ(r.key, KEY_ESC);
        EXPECT_EQ(r.text, k.result);
        EXPECT_EQ(r.col, k.col);
        EXPECT_EQ(r.row, k.row);
        EXPECT_EQ(r.beeps, k.beeps);
        for (uint8_t a : r.attrs) EXPECT_EQ(a, NORMAL);
        pc::bios::SetKeyboardFlags(0);
    }
}

TEST_F(FieldEditorTest, NothingOutsideTheFieldChangesOrScrolls) {
    const std::vector<int> keys = {KEY_CTRL_END, 'z', KEY_CTRL_END, KEY_DELETE, KEY_HOME, KEY_SHIFT_F10,
                                   'a',          'b', 'c',          'd',        KEY_ESC};
    FillPattern();
    Snapshot before;
    Edit("abcdefghi", 3, 3, keys);
    Snapshot after;
    for (int row = 1; row <= 24; ++row)  // row 25 holds the indicators
        for (int col = 1; col <= 80; ++col) {
            bool inField = col >= LEFT && col < LEFT + 3 && row >= TOP && row < TOP + 3;
            if (!inField) {
                ASSERT_EQ(after.at(col, row).ch, before.at(col, row).ch) << col << "," << row;
                ASSERT_EQ(after.at(col, row).attr, before.at(col, row).attr);
            }
        }
    EXPECT_EQ(Chars(LEFT, TOP, 3), "dbc");  // after the last cell: the first
    EXPECT_EQ(Chars(LEFT, TOP + 1, 3), "def");
    EXPECT_EQ(Chars(LEFT, TOP + 2, 3), "abc");
}

TEST_F(FieldEditorTest, KeysThatEndTheEditing) {
    struct End {
        const char* name;
        int height;
        int key, result;
    };
    const End ends[] = {
        {"esc", 1, KEY_ESC, KEY_ESC}, {"enter", 1, KEY_ENTER, 0},
        {"tab", 1, KEY_TAB, KEY_TAB}, {"shift-tab", 1, KEY_SHIFT_TAB, KEY_SHIFT_TAB},
        {"up", 1, KEY_UP, KEY_UP},    {"down", 1, KEY_DOWN, KEY_DOWN},
        {"F1", 1, KEY_F1, 1},         {"F10", 1, KEY_F10, 10},
        {"F5 in rows", 2, KEY_F5, 5}, {"esc in rows", 2, KEY_ESC, KEY_ESC},
        {"code 208", 1, 0x00D0, 208}, {"code 255", 2, 0x1EFF, 255},
    };
    for (const End& e : ends) {
        SCOPED_TRACE(e.name);
        EditResult r = Edit("abcdefgh", 4, e.height, {e.key});
        EXPECT_EQ(r.key, e.result);
        EXPECT_EQ(r.text, std::string("abcdefgh").substr(0, size_t(4 * e.height)));
        EXPECT_EQ(r.beeps, 0);
        for (uint8_t a : r.attrs)  // a first key that ends leaves no highlight
            EXPECT_EQ(a, NORMAL);
    }
    // Shift-F1 and a character just below 208 are no function key and no
    // end: they beep (and blank the untouched row).
    EditResult r = Edit("abcd", 4, 1, {0x5400, 0x00CF, KEY_ESC});
    EXPECT_EQ(r.key, KEY_ESC);
    EXPECT_EQ(r.text, "    ");
    EXPECT_EQ(r.beeps, 2);
}

TEST_F(FieldEditorTest, AFieldThatStopsAtItsEndAndTakesPcLetters) {
    // A file name's field: typing past its end beeps instead of going on
    // at its first cell, insert mode never pushes a character out, and the
    // PC's letters (Ä 0x8E, Ö 0x99, ß 0xE1) are typed, even from 208 up.
    const uint8_t NAME = FIELD_STOPS_AT_END | FIELD_PC_LETTERS;
    const int ESC = KEY_ESC;
    struct Option {
        const char* name;
        const char* text;
        bool insert;
        uint8_t options;
        std::vector<int> keys;
        const char* result;
        int col, beeps;
    } cases[] = {
        {"typing to the end stops there",
         "     ",
         false,
         NAME,
         {'a', 'b', 'c', 'd', 'e', 'f', 'g', ESC},
         "abcde",
         5,
         2},
        {"the last cell can be typed over", "abcde", false, NAME, {KEY_CTRL_END, 'z', ESC}, "abcdz", 5, 0},
        {"after a move the end takes one more",
         "abcde",
         false,
         NAME,
         {KEY_CTRL_END, 'y', 'z', KEY_LEFT, KEY_RIGHT, 'x', ESC},
         "abcdx",
         5,
         1},
        {"insert pushes nothing out", "abcde", true, NAME, {KEY_RIGHT, 'x', ESC}, "abcde", 2, 1},
        {"insert while there is room", "abc  ", true, NAME, {KEY_RIGHT, 'x', 'y', 'z', ESC}, "axybc", 4, 1},
        {"PC letters", "     ", false, NAME, {0x008E, 0x0099, 0x00E1, '.', ESC}, "\x8E\x99\xE1. ", 5, 0},
        {"no other code from 128 up", "     ", false, NAME, {0x009C, 0x00CD, ESC}, "     ", 1, 2},
        {"a scan code makes no letter", "     ", false, NAME, {0x488E, ESC}, "     ", 1, 1},
        {"without the options: wraps", "     ", false, 0, {'a', 'b', 'c', 'd', 'e', 'f', ESC}, "fbcde", 2, 0},
        {"without the options: letters beep", "     ", false, 0, {0x008E, 0x0099, ESC}, "     ", 1, 2},
    };
    for (const Option& k : cases) {
        SCOPED_TRACE(k.name);
        EditResult r = Edit(k.text, 5, 1, k.keys, k.insert, k.options);
        EXPECT_EQ(r.key, KEY_ESC);
        EXPECT_EQ(r.text, k.result);
        EXPECT_EQ(r.col, k.col);
        EXPECT_EQ(r.beeps, k.beeps);
        pc::bios::SetKeyboardFlags(0);
    }
    // Without the letters option a code of 208 or more still ends the field.
    EXPECT_EQ(Edit("abcd", 4, 1, {0x00E1}, false, FIELD_STOPS_AT_END).key, 0xE1);
}

TEST(FieldHighlight, ExchangesForegroundAndBackground) {
    std::strcpy(Settings.colourScheme, "COLOR1");
    EXPECT_EQ(FieldHighlight(0x02), 0x20);
    EXPECT_EQ(FieldHighlight(0x1E), 0x61);  // the intensity bit is dropped
    EXPECT_EQ(FieldHighlight(0x9E), 0xE1);  // blinking stays
    EXPECT_EQ(FieldHighlight(0x70), 0x07);
    std::strcpy(Settings.colourScheme, "MONO");
    EXPECT_EQ(FieldHighlight(0x07), 0x70);
    EXPECT_EQ(FieldHighlight(0x0F), 0xF0);
    EXPECT_EQ(FieldHighlight(0x70), 0xF0);
    std::strcpy(Settings.colourScheme, "COLOR1");
}

TEST_F(FieldEditorTest, FirstRowIsHighlightedUntilTheFirstKey) {
    std::string attrs = TempDir() + "/field_attrs";
    std::string later = TempDir() + "/field_attrs_later";
    std::string script = "attrs " + attrs + "\nkey Right\nattrs " + later + "\nkey Esc\n";
    pc::script::LoadText(script.c_str());
    EditResult r = Edit("abcdefgh", 4, 2, {});
    EXPECT_EQ(r.key, KEY_ESC);
    // Field at columns 10-13, rows 5-6: 3 characters a cell in the dump.
    auto cell = [](const std::string& dump, int col, int row) {
        return DumpRow(dump, row).substr(size_t(3 * (col - 1)), 2);
    };
    std::string first = ReadFile(attrs), second = ReadFile(later);
    EXPECT_EQ(cell(first, 10, 5), "61");
    EXPECT_EQ(cell(first, 13, 5), "61");
    EXPECT_EQ(cell(first, 10, 6), "1E");  // only the first row
    EXPECT_EQ(cell(second, 10, 5), "1E");
    EXPECT_EQ(cell(second, 13, 5), "1E");
}

TEST_F(FieldEditorTest, InsertKeyTogglesTheModeThroughTheBios) {
    // The BIOS takes the Insert key: the editor never sees it, only the flag.
    pc::script::LoadText("key Insert\nkey Right\ntype x\nkey Insert\ntype y\nkey Esc\n");
    EditResult r = Edit("abcde", 5, 1, {});
    EXPECT_EQ(r.text, "axycd");  // x inserted, y typed over the b
    EXPECT_EQ(r.col, 4);
    EXPECT_EQ(r.beeps, 0);
}

TEST_F(FieldEditorTest, InsertModeShowsOnTheStatusRow) {
    pc::script::LoadText("key Insert\nkey Right\nkey Esc\n");
    Edit("abcde", 5, 1, {});
    EXPECT_EQ(Chars(74, 25, 3), "INS");
}

// Through the menu engine: the buffers get the edited text, a field
// entered again is untouched again, and Tab stays inside a field of rows.
TEST_F(FieldEditorTest, FormsCopyTheEditedFieldsBack) {
    char one[3] = {'8', ' ', ' '};
    char two[3] = {'p', 'q', ' '};
    char rows[6] = {'a', 'b', 'c', 'd', 'e', 'f'};
    MenuField third{2, 4, 3, 2, 0x02, rows, nullptr};
    MenuField second{2, 2, 3, 1, 0x02, two, &third};
    MenuField first{2, 1, 3, 1, 0x02, one, &second};
    MenuDescriptor form{11, 4, 30, 8, 1, " Form ", 0x1F, nullptr, &first};
    Keys({'4', '2', KEY_TAB, KEY_SHIFT_TAB, '7', KEY_TAB, KEY_TAB, KEY_END, KEY_TAB, 'x', KEY_ESC});
    EXPECT_EQ(RunMenu(&form), KEY_ESC);
    EXPECT_EQ(std::string(one, 3), "7  ");  // entered again: typing replaced "42"
    EXPECT_EQ(std::string(two, 3), "pq ");
    EXPECT_EQ(std::string(rows, 6), "abcxef");
    EXPECT_EQ(Chars(13, 9, 3), "xef");
    EXPECT_FALSE(pc::display::CursorVisible);
}
