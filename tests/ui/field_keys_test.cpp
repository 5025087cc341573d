// The field editor's keys on a field held in memory, without a screen.
#include "ui/field_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/field_editor.h"
#include "ui/keys.h"

namespace {

constexpr uint8_t NORMAL = 0x1E, HIGHLIGHT = 0xE1;

// The field as the editor opens it: the text, the first row highlighted.
FieldState Field(const std::string& text, int width, int height, uint8_t options = 0) {
    FieldState f = MakeFieldState(width, height, NORMAL, options);
    EXPECT_EQ(text.size(), size_t(width * height)) << text;
    for (size_t i = 0; i < text.size() && i < size_t(width * height); ++i) f.cells[2 * i] = uint8_t(text[i]);
    PaintFieldRow(f, 1, HIGHLIGHT);
    return f;
}

std::string Text(const FieldState& f) {
    std::string s;
    for (size_t i = 0; i < f.cells.size(); i += 2) s += char(f.cells[i]);
    return s;
}

struct Outcome {
    std::string text;
    int col, row, result, beeps;
};

// Keys until one ends the editing.
Outcome Keys(FieldState& f, const std::vector<int>& keys, bool insert = false) {
    Outcome r = {"", 0, 0, -2, 0};
    for (int key : keys) {
        FieldStep step = FieldKey(f, key, insert);
        r.beeps += step.beep;
        if (step.leave) {
            r.result = step.result;
            break;
        }
    }
    r.text = Text(f), r.col = f.col, r.row = f.row;
    return r;
}

TEST(FieldKeys, KeySequences) {
    const struct Case {
        const char* name;
        const char* text;
        int width, height;
        uint8_t options;
        bool insert;
        std::vector<int> keys;
        Outcome run;
    } cases[] = {
        {"typing replaces the untouched text",
         "abc  ",
         5,
         1,
         0,
         false,
         {'x', 'y', KEY_ENTER},
         {"xy   ", 3, 1, 0, 0}},
        {"a move keeps it", "abc  ", 5, 1, 0, false, {KEY_RIGHT, 'x', KEY_TAB}, {"axc  ", 3, 1, KEY_TAB, 0}},
        {"insert pushes the row right",
         "abcd ",
         5,
         1,
         0,
         true,
         {KEY_RIGHT, 'x', KEY_ESC},
         {"axbcd", 3, 1, KEY_ESC, 0}},
        {"backspace and delete pull it left",
         "abcde",
         5,
         1,
         0,
         false,
         {KEY_END, KEY_BACKSPACE, KEY_HOME, KEY_DELETE, KEY_F1},
         {"bce  ", 1, 1, 1, 0}},
        {"shift-F10 blanks the rest",
         "abcde",
         5,
         1,
         0,
         false,
         {KEY_RIGHT, KEY_SHIFT_F10, KEY_F10},
         {"a    ", 2, 1, 10, 0}},
        {"typing wraps to the first cell",
         "   ",
         3,
         1,
         0,
         false,
         {'a', 'b', 'c', 'd', KEY_ENTER},
         {"dbc", 2, 1, 0, 0}},
        {"a field that stops at its end",
         "   ",
         3,
         1,
         FIELD_STOPS_AT_END,
         false,
         {'a', 'b', 'c', 'd', KEY_ENTER},
         {"abc", 3, 1, 0, 1}},
        {"a character refused beeps and blanks",
         "abc",
         3,
         1,
         0,
         false,
         {0x1E01, KEY_ENTER},
         {"   ", 1, 1, 0, 1}},
        {"rows: Enter and Tab move down, round",
         "ab"
         "cd",
         2,
         2,
         0,
         false,
         {KEY_ENTER, 'x', KEY_TAB, KEY_TAB, KEY_SHIFT_TAB, 'y', KEY_ESC},
         {"yb"
          "xd",
          2, 1, KEY_ESC, 0}},
        {"rows: typing goes on to the next",
         "    ",
         2,
         2,
         0,
         false,
         {'a', 'b', 'c', KEY_F2},
         {"abc ", 2, 2, 2, 0}},
        {"up and down end a row of one", "ab", 2, 1, 0, false, {KEY_DOWN}, {"ab", 1, 1, KEY_DOWN, 0}},
        {"a code from 208 ends with it", "ab", 2, 1, 0, false, {0x00D5}, {"ab", 1, 1, 0xD5, 0}},
        {"unless it is a PC letter typed",
         "  ",
         2,
         1,
         FIELD_PC_LETTERS,
         false,
         {0x00E1, KEY_ENTER},
         {"\xE1 ", 2, 1, 0, 0}},
    };
    for (const Case& c : cases) {
        FieldState f = Field(c.text, c.width, c.height, c.options);
        Outcome r = Keys(f, c.keys, c.insert);
        EXPECT_EQ(r.text, c.run.text) << c.name;
        EXPECT_EQ(r.col, c.run.col) << c.name;
        EXPECT_EQ(r.row, c.run.row) << c.name;
        EXPECT_EQ(r.result, c.run.result) << c.name;
        EXPECT_EQ(r.beeps, c.run.beeps) << c.name;
    }
}

// The highlight goes with the first key, except one that ends the editing
// at once with its code: the editor then takes it off itself.
TEST(FieldKeys, TheFirstKeyTakesTheHighlight) {
    FieldState f = Field("ab", 2, 1);
    FieldKey(f, KEY_RIGHT, false);
    EXPECT_EQ(f.cells[1], NORMAL);
    EXPECT_FALSE(f.untouched);

    FieldState ended = Field("ab", 2, 1);
    FieldKey(ended, 0x00D5, false);
    EXPECT_EQ(ended.cells[1], HIGHLIGHT);
    EXPECT_TRUE(ended.untouched);
}

}  // namespace
