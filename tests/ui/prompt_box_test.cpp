// The prompt box, the graphics form and the graphics line editor, on the
// graphics screen: placement, what they draw while they wait (read with the
// key script's pixels command), the keys, and the pixels put back.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "platform/heap.h"
#include "platform/host.h"
#include "ui/graphics_form.h"
#include "ui/graphics_line_editor.h"
#include "ui/prompt_box.h"
#include "ui_fixture.h"

namespace g = pc::bgi;

namespace {

constexpr int CURSOR_X = 200, CURSOR_Y = 100;
constexpr int TEXT_COLOUR = g::YELLOW;

// A rectangle of the screen as the pixels command wrote it.
struct Shown {
    int left = 0, top = 0;
    std::vector<std::string> rows;
    int At(int x, int y) const {
        return std::stoi(rows.at(size_t(y - top)).substr(size_t(x - left), 1), nullptr, 16);
    }
};

// Edges included.
struct Rect {
    int left, top, right, bottom;
    bool operator==(const Rect&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Rect& r) {
    return out << "(" << r.left << ", " << r.top << ")-(" << r.right << ", " << r.bottom << ")";
}

class GraphicsBoxTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        StartGraphics(pc::display::VGA, g::VGA, g::VGAHI);
        GraphicsAreaWidth = 576;
        GraphicsAreaHeight = 288;
        View.cursorX = CURSOR_X;
        View.cursorY = CURSOR_Y;
        pc::host::CaptureLog(&log);
    }
    void TearDown() override {
        pc::host::CaptureLog(nullptr);
        UiTest::TearDown();
    }

    static void StartGraphics(int adapter, int driver, int mode) {
        if (pc::display::GraphicsActive) g::closegraph();
        pc::display::InstalledAdapter = adapter;
        g::initgraph(&driver, &mode, "");
        ASSERT_EQ(g::graphresult(), g::grOk);
        ScreenMode = 1;
        MaxColour = g::getmaxcolor();
        Background();
        g::setcolor(TEXT_COLOUR);
    }

    // Every pixel differs from its neighbours, and neither black nor the
    // frame's colour occurs: what a box clears or frames is the box.
    static void Background() {
        const int colours = MaxColour + 1, spread = colours > 2 ? colours - 2 : 1;
        const size_t width = size_t(pc::display::GfxWidth);
        for (size_t i = 0; i < pc::display::Pixels.size(); ++i)
            pc::display::Pixels[i] =
                colours > 2 ? uint8_t(1 + (i * 7 + i / width) % size_t(spread)) : uint8_t(i % 3 == 0);
    }

    // A script that writes the rectangle's pixels while the box waits, then
    // gives the keys.
    std::string Snapshot(const Rect& r) {
        snapshotAt = r;
        return "pixels " + SnapshotPath() + " " + std::to_string(r.left) + " " + std::to_string(r.top) + " "
               + std::to_string(r.right - r.left + 1) + " " + std::to_string(r.bottom - r.top + 1) + "\n";
    }
    std::string ScreenSnapshot() { return Snapshot({0, 0, g::getmaxx(), g::getmaxy()}); }
    std::string SnapshotPath() const {
        return TempDir() + "/" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".hex";
    }
    Shown ReadSnapshot() const {
        Shown s{snapshotAt.left, snapshotAt.top, {}};
        std::ifstream in(SnapshotPath());
        for (std::string line; std::getline(in, line);) s.rows.push_back(line);
        std::remove(SnapshotPath().c_str());
        return s;
    }
    // The box in a snapshot of the whole screen: the cleared and framed
    // pixels.
    static Rect BoxIn(const Shown& s) {
        Rect r{1 << 20, 1 << 20, -1, -1};
        for (int y = 0; y < int(s.rows.size()); ++y)
            for (int x = 0; x < int(s.rows[size_t(y)].size()); ++x) {
                int c = s.At(x, y);
                if (c != 0 && c != MaxColour) continue;
                r = {std::min(r.left, x), std::min(r.top, y), std::max(r.right, x), std::max(r.bottom, y)};
            }
        return r;
    }
    int Beeps() const { return int(std::count(log.begin(), log.end(), "beep")); }

    std::vector<std::string> log;
    Rect snapshotAt{};
};

// ---- PromptBox ----------------------------------------------------------------

using PromptBoxTest = GraphicsBoxTest;

constexpr char CURVE_PROMPT[] = "Curve direction (Left or Right).";  // 256 pixels wide
constexpr int PROMPT_WIDTH = 256 + 16, PROMPT_HEIGHT = 2 * 8 + 2;

TEST_F(PromptBoxTest, PlacedWhereAskedOrByTheCursor) {
    struct Case {
        const char* name;
        int x, y, cursorY;
        int left, top;
    } const cases[] = {
        {"inside the area", 100, 60, CURSOR_Y, 100, 60},
        {"negative x", -1, 60, CURSOR_Y, 50, 60},
        {"past the area's right edge", 576 - PROMPT_WIDTH + 1, 60, CURSOR_Y, 50, 60},
        {"touching it", 576 - PROMPT_WIDTH, 60, CURSOR_Y, 576 - PROMPT_WIDTH, 60},
        {"negative y: above the cursor", 100, -1, 100, 100, 100 - 8 - 30},
        {"past the bottom: above the cursor", 100, 288 - PROMPT_HEIGHT + 1, 200, 100, 200 - 38},
        {"touching the bottom", 100, 288 - PROMPT_HEIGHT, 200, 100, 288 - PROMPT_HEIGHT},
        {"cursor near the top: below it", 100, -1, 8 + 50, 100, 58 + 8 + 10},
        {"cursor just low enough: above it", 100, -1, 8 + 51, 100, 59 - 38},
        {"cursor not yet placed", -1, -1, -1, 50, -1 + 18},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Background();
        const std::vector<uint8_t> before = pc::display::Pixels;
        View.cursorY = int16_t(k.cursorY);
        pc::script::LoadText((ScreenSnapshot() + "key Esc\n").c_str());
        EXPECT_EQ(PromptBox(k.x, k.y, CURVE_PROMPT, "LlRr"), PROMPT_ESCAPED);
        EXPECT_TRUE(pc::display::Pixels == before);

        Shown s = ReadSnapshot();
        const Rect want{k.left, k.top, k.left + PROMPT_WIDTH, k.top + PROMPT_HEIGHT};
        EXPECT_EQ(BoxIn(s), want);
        // The double frame, and the message from one character in.
        EXPECT_EQ(s.At(want.left, want.top + 9), MaxColour);
        EXPECT_EQ(s.At(want.left + 4, want.top + 9), MaxColour);
        EXPECT_EQ(s.At(want.right, want.top + 9), MaxColour);
        int lit = 0;
        for (int y = want.top + 7; y <= want.top + 14; ++y)
            for (int x = want.left + 8; x < want.left + 8 + 256; ++x) lit += s.At(x, y) == TEXT_COLOUR;
        EXPECT_GT(lit, 200);
    }
}

TEST_F(PromptBoxTest, ABoxWiderThanTheScreenIsCutToIt) {
    const std::string wide(90, 'W');
    const std::vector<uint8_t> before = pc::display::Pixels;
    pc::script::LoadText((ScreenSnapshot() + "key Esc\n").c_str());
    EXPECT_EQ(PromptBox(-1, 60, wide.c_str(), "y"), PROMPT_ESCAPED);
    EXPECT_TRUE(pc::display::Pixels == before);
    EXPECT_EQ(BoxIn(ReadSnapshot()), (Rect{0, 60, 639, 60 + PROMPT_HEIGHT}));
}

TEST_F(PromptBoxTest, KeysAnswerBeepOrEscape) {
    struct Case {
        const char* name;
        std::vector<int> keys;
        int result, beeps;
    } const cases[] = {
        {"an answer", {'l'}, 'l', 0},
        {"other keys beep", {'x', KEY_ENTER, 'R'}, 'R', 2},
        // A key without a character comes as 0 (a beep) and its scan code:
        // Insert's is "R".
        {"Insert answers R", {KEY_INSERT}, 'R', 1},
        {"F1 is 0 and ';'", {KEY_F1, KEY_ESC}, PROMPT_ESCAPED, 2},
        {"Esc", {KEY_ESC, 'L'}, PROMPT_ESCAPED, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        log.clear();
        pc::bios::ClearKeyBuffer();
        for (int key : k.keys) Keys({key});
        EXPECT_EQ(PromptBox(100, 60, CURVE_PROMPT, "LlRr"), k.result);
        EXPECT_EQ(Beeps(), k.beeps);
    }
}

TEST_F(PromptBoxTest, SettingsComeBackClippingIncluded) {
    g::setviewport(8, 10, 595, 297, 1);
    g::settextstyle(g::SMALL_FONT, g::HORIZ_DIR, 4);
    g::settextjustify(g::CENTER_TEXT, g::TOP_TEXT);
    g::moveto(5, 6);
    Keys({'r'});
    EXPECT_EQ(PromptBox(100, 60, CURVE_PROMPT, "LlRr"), 'r');
    g::viewporttype vp;
    g::getviewsettings(&vp);
    EXPECT_EQ((Rect{vp.left, vp.top, vp.right, vp.bottom}), (Rect{8, 10, 595, 297}));
    EXPECT_EQ(vp.clip, 1);
    g::textsettingstype ts;
    g::gettextsettings(&ts);
    EXPECT_EQ(ts.font, g::SMALL_FONT);
    EXPECT_EQ(ts.charsize, 4);
    EXPECT_EQ(ts.horiz, g::CENTER_TEXT);
    EXPECT_EQ(ts.vert, g::TOP_TEXT);
    EXPECT_EQ(g::getcolor(), TEXT_COLOUR);
    EXPECT_EQ(g::getx(), 5);
    EXPECT_EQ(g::gety(), 6);
}

TEST_F(PromptBoxTest, NoMemoryShowsTheErrorAndAsksNothing) {
    const std::vector<uint8_t> before = pc::display::Pixels;
    pc::heap::FailAllocationsAfter(0);
    // The error box stands at y 150 while it waits.
    pc::script::LoadText((Snapshot({50, 150, 482, 186}) + "key Enter\n").c_str());
    EXPECT_EQ(PromptBox(100, 60, CURVE_PROMPT, "LlRr"), PROMPT_ESCAPED);
    EXPECT_TRUE(pc::display::Pixels == before);
    Shown s = ReadSnapshot();
    EXPECT_EQ(s.At(100, 152), MaxColour);  // the error box's frame
    EXPECT_TRUE(pc::bios::KeyBufferEmpty());
}

TEST_F(PromptBoxTest, EveryAdapterGetsItsPixelsBack) {
    struct Case {
        const char* name;
        int adapter, driver, mode, areaHeight, areaWidth;
    } const cases[] = {
        {"EGA", pc::display::EGA, g::EGA, g::EGAHI, 210, 576},
        {"CGA high", pc::display::CGA, g::CGA, g::CGAHI, 120, 576},
        {"CGA 320 x 200", pc::display::CGA, g::CGA, g::CGAC1, 120, 576},
        {"Hercules", pc::display::HERCMONO, g::HERCMONO, g::HERCMONOHI, 201, 660},
        {"PC 3270", pc::display::PC3270, g::PC3270, g::PC3270HI, 201, 576},
        {"8514", pc::display::IBM8514, g::IBM8514, g::IBM8514HI, 288, 576},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        StartGraphics(k.adapter, k.driver, k.mode);
        GraphicsAreaHeight = k.areaHeight;
        GraphicsAreaWidth = k.areaWidth;
        View.cursorY = 60;
        const std::vector<uint8_t> before = pc::display::Pixels;
        Keys({'x', 'L'});
        EXPECT_EQ(PromptBox(-1, -1, CURVE_PROMPT, "LlRr"), 'L');
        EXPECT_TRUE(pc::display::Pixels == before);

        GraphicsFormData form{};
        std::strcpy(form.label[0], "** New Straight **");
        std::strcpy(form.label[1], "Entry orientation(0-360):");
        std::strcpy(form.value[1], "     ");
        Keys({'9', KEY_ENTER});
        EXPECT_EQ(GraphicsForm(&form), KEY_ENTER);
        EXPECT_STREQ(form.value[1], "9    ");
        EXPECT_TRUE(pc::display::Pixels == before);
    }
}

// ---- GraphicsForm -------------------------------------------------------------

class GraphicsFormTest : public GraphicsBoxTest {
protected:
    // Rows of label and value; a null value is an empty one.
    static GraphicsFormData Form(std::initializer_list<std::pair<const char*, const char*>> rows) {
        GraphicsFormData form;
        std::memset(&form, 0, sizeof form);
        int i = 0;
        for (const auto& [label, value] : rows) {
            std::strcpy(form.label[i], label);
            if (value) std::strcpy(form.value[i], value);
            ++i;
        }
        return form;
    }
    static GraphicsFormData StraightForm() {
        return Form({{"** New Straight **", nullptr}, {"Entry orientation(0-360):", "     "}});
    }
    static GraphicsFormData CurveForm() {
        return Form({{"** New Curve **", nullptr},
                     {"Entry orientation(0-360):", "     "},
                     {"Direction(Left or Right):", " "}});
    }
};

// Labels of 25 characters and fields of 5: the box is (25 + 5) x 8 + 19 wide.
constexpr int STRAIGHT_WIDTH = 30 * 8 + 19;

TEST_F(GraphicsFormTest, TheOnlyValueOnTheSecondRowIsEditedThere) {
    GraphicsFormData form = StraightForm();
    const std::vector<uint8_t> before = pc::display::Pixels;
    pc::script::LoadText(("type 45\n" + ScreenSnapshot() + "key Enter\n").c_str());
    EXPECT_EQ(GraphicsForm(&form), KEY_ENTER);
    EXPECT_STREQ(form.value[1], "45   ");
    EXPECT_TRUE(pc::display::Pixels == before);

    // The box by the cursor, two rows high; the field right of its label on
    // the second row, the cursor under its third cell.
    Shown s = ReadSnapshot();
    const int left = CURSOR_X + 2, top = CURSOR_Y + 2;
    EXPECT_EQ(BoxIn(s), (Rect{left, top, left + STRAIGHT_WIDTH, top + 2 * 8 + 10}));
    const int fieldLeft = left + 8 + 25 * 8, fieldTop = top + 5 + 8;
    for (int x = fieldLeft + 16; x < fieldLeft + 24; ++x) {
        EXPECT_EQ(s.At(x, fieldTop + 7), MaxColour) << x;
        EXPECT_EQ(s.At(x, fieldTop + 8), MaxColour) << x;
    }
    EXPECT_EQ(s.At(fieldLeft + 24, fieldTop + 8), 0);
    int typed = 0;
    for (int y = fieldTop; y <= fieldTop + 8; ++y)
        for (int x = fieldLeft; x < fieldLeft + 16; ++x) typed += s.At(x, y) == TEXT_COLOUR;
    EXPECT_GT(typed, 10);
}

// The cursor stands in the caller's viewport, the design area: the box by
// it is placed there and kept inside it, never over what lies round it.
TEST_F(GraphicsFormTest, PlacedByTheCursorInsideTheCallersViewport) {
    struct Case {
        const char* name;
        int cursorX, cursorY;
        int left, top;
    } const cases[] = {
        {"the area's upper-left corner", 0, 0, 8 + 2, 10 + 2},
        {"inside the area", 100, 60, 8 + 102, 10 + 62},
        // x from 502 down to 322, the first with 240 + x + 16 <= 587; y from
        // 272 down to 252, the first with 16 + y + 15 <= 287.
        {"near its lower-right corner", 500, 270, 8 + 322, 10 + 252},
        {"cursor not yet placed", -1, -1, 8 + 1, 10 + 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The design area as the caller's viewport: 587 x 287.
        g::setviewport(8, 10, 595, 297, 1);
        View.cursorX = int16_t(k.cursorX);
        View.cursorY = int16_t(k.cursorY);
        GraphicsFormData form = StraightForm();
        pc::script::LoadText((ScreenSnapshot() + "key Esc\n").c_str());
        EXPECT_EQ(GraphicsForm(&form), KEY_ESC);
        EXPECT_EQ(BoxIn(ReadSnapshot()), (Rect{k.left, k.top, k.left + STRAIGHT_WIDTH, k.top + 26}));
        g::viewporttype vp;
        g::getviewsettings(&vp);
        EXPECT_EQ((Rect{vp.left, vp.top, vp.right, vp.bottom}), (Rect{8, 10, 595, 297}));
        EXPECT_EQ(vp.clip, 1);
    }
}

TEST_F(GraphicsFormTest, KeysMoveBetweenTheFields) {
    struct Case {
        const char* name;
        std::vector<int> keys;
        int result;
        const char *orientation, *direction;
    } const cases[] = {
        {"Enter goes on, and ends on the last", {'9', KEY_ENTER, 'L', KEY_ENTER}, KEY_ENTER, "9    ", "L"},
        {"Tab and Down go round", {KEY_TAB, 'a', KEY_DOWN, 'b', KEY_TAB, KEY_ENTER}, KEY_ENTER, "b    ", "a"},
        {"Up and Shift-Tab go round",
         {KEY_UP, 'r', KEY_SHIFT_TAB, '1', KEY_UP, KEY_ENTER},
         KEY_ENTER,
         "1    ",
         "r"},
        {"F keys stay", {KEY_F1, '2', KEY_F10, '3', KEY_ESC}, KEY_ESC, "3    ", " "},
        {"Esc keeps what was typed", {'7', KEY_ESC}, KEY_ESC, "7    ", " "},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Background();
        const std::vector<uint8_t> before = pc::display::Pixels;
        GraphicsFormData form = CurveForm();
        pc::bios::ClearKeyBuffer();
        for (int key : k.keys) Keys({key});
        EXPECT_EQ(GraphicsForm(&form), k.result);
        EXPECT_STREQ(form.value[1], k.orientation);
        EXPECT_STREQ(form.value[2], k.direction);
        EXPECT_TRUE(pc::display::Pixels == before);
        EXPECT_TRUE(pc::bios::KeyBufferEmpty());
    }
}

TEST_F(GraphicsFormTest, ATitleWithAValueStaysText) {
    GraphicsFormData form = StraightForm();
    std::strcpy(form.value[0], "X");
    Keys({'6', KEY_ENTER});
    EXPECT_EQ(GraphicsForm(&form), KEY_ENTER);
    EXPECT_STREQ(form.value[0], "X");
    EXPECT_STREQ(form.value[1], "6    ");
}

TEST_F(GraphicsFormTest, FormsThatCannotBeShownDrawNothingAndReadNoKey) {
    const std::string label39(39, 'L'), label38(38, 'L');
    struct Case {
        const char* name;
        GraphicsFormData form;
        int result;
    } const cases[] = {
        {"a label of 39 characters", Form({{"title", nullptr}, {label39.c_str(), "  "}}), FORM_REFUSED},
        {"a value of 6 characters", Form({{"title", nullptr}, {"a", "      "}}), FORM_REFUSED},
        {"only a title", Form({{"** Switch **", nullptr}}), FORM_REFUSED},
        {"the first field empty", Form({{"title", nullptr}, {"a", nullptr}, {"b", " "}}), FORM_REFUSED},
        {"no rows", Form({}), FORM_REFUSED},
        {"a value on a row without a label", Form({{"title", nullptr}, {"", " "}}), FORM_REFUSED},
        {"a label of 38 characters is shown", Form({{"title", nullptr}, {label38.c_str(), " "}}), KEY_ESC},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const std::vector<uint8_t> before = pc::display::Pixels;
        GraphicsFormData form = k.form;
        pc::bios::ClearKeyBuffer();
        Keys({KEY_ESC});
        EXPECT_EQ(GraphicsForm(&form), k.result);
        EXPECT_EQ(pc::bios::KeyBufferEmpty(), k.result == KEY_ESC);
        EXPECT_TRUE(pc::display::Pixels == before);
        EXPECT_EQ(std::memcmp(&form, &k.form, sizeof form), 0);
    }
    EXPECT_EQ(GraphicsForm(nullptr), FORM_REFUSED);
}

TEST_F(GraphicsFormTest, UnterminatedTextsAreNeverReadPast) {
    GraphicsFormData form = StraightForm();
    std::memset(form.value[1], ' ', FORM_VALUE_SIZE);  // no NUL before the next value
    Keys({KEY_ESC});
    EXPECT_EQ(GraphicsForm(&form), FORM_REFUSED);
    form = StraightForm();
    std::memset(form.label[1], 'x', FORM_LABEL_SIZE);
    EXPECT_EQ(GraphicsForm(&form), FORM_REFUSED);
    pc::bios::ClearKeyBuffer();
}

TEST_F(GraphicsFormTest, NoMemoryForTheBoxOrTheCursor) {
    const std::vector<uint8_t> before = pc::display::Pixels;
    for (int allowed : {0, 1}) {
        SCOPED_TRACE(allowed);
        GraphicsFormData form = StraightForm();
        pc::heap::FailAllocationsAfter(allowed);
        // With the box saved, the line editor cannot keep its cursor.
        Keys({KEY_ENTER, '5'});
        EXPECT_EQ(GraphicsForm(&form), FORM_NO_MEMORY);
        EXPECT_TRUE(pc::display::Pixels == before);
        EXPECT_STREQ(form.value[1], "     ");
        EXPECT_EQ(pc::bios::KeyService(0), '5');  // only the error box read a key
        pc::heap::AllowAllocations();
    }
}

// ---- EditGraphicsLine ---------------------------------------------------------

class LineEditorTest : public GraphicsBoxTest {
protected:
    static constexpr int LEFT = 100, TOP = 50;

    struct Edit {
        int key;
        std::string text;
        int beeps;
    };
    // Edits text in a field of cells x 8 pixels, one character high, with a
    // buffer of size bytes.
    Edit Run(const char* text, int cells, std::vector<int> keys, bool insert = false, std::size_t size = 32) {
        log.clear();
        if (insert) pc::bios::SetKeyboardFlags(pc::bios::KF_INSERT);
        for (int key : keys) Keys({key});
        std::vector<char> buffer(size + 4, '#');
        std::strcpy(buffer.data(), text);
        g::setviewport(LEFT, TOP, LEFT + cells * 8, TOP + 8, 1);
        Edit e;
        e.key = EditGraphicsLine(buffer.data(), size);
        e.text = buffer.data();
        e.beeps = Beeps();
        for (std::size_t i = size; i < buffer.size(); ++i)
            EXPECT_EQ(buffer[i], '#') << "written past the buffer at " << i;
        EXPECT_TRUE(pc::bios::KeyBufferEmpty());
        pc::bios::SetKeyboardFlags(0);
        return e;
    }
};

TEST_F(LineEditorTest, Keys) {
    struct Case {
        const char* name;
        const char* text;
        int cells;
        bool insert;
        std::vector<int> keys;
        const char* result;
        int beeps;
    } const cases[] = {
        {"End goes to the last cell of a shorter text",
         "ab",
         5,
         false,
         {KEY_END, 'x', 'y', KEY_ENTER},
         "ab  y",
         0},
        {"overwrite", "abcde", 5, false, {KEY_RIGHT, 'X', KEY_ENTER}, "aXcde", 0},
        {"insert", "abcde", 5, true, {KEY_RIGHT, 'X', 'Y', KEY_ENTER}, "aXYbc", 0},
        {"insert in the last cell replaces it", "abcde", 5, true, {KEY_END, 'Z', KEY_ENTER}, "abcdZ", 0},
        {"Backspace deletes before the cursor",
         "abcde",
         5,
         false,
         {KEY_END, KEY_BACKSPACE, KEY_BACKSPACE, KEY_ENTER},
         "abe  ",
         0},
        {"Delete deletes under it", "abcde", 5, false, {KEY_RIGHT, KEY_DELETE, KEY_ENTER}, "acde ", 0},
        {"Home", "abc", 3, false, {KEY_END, KEY_HOME, 'z', KEY_ENTER}, "zbc", 0},
        {"the ends beep",
         "abc",
         3,
         false,
         {KEY_BACKSPACE, KEY_LEFT, KEY_END, KEY_RIGHT, KEY_ENTER},
         "abc",
         3},
        {"keys that are not text beep",
         "abc",
         3,
         false,
         {0x0082, KEY_CTRL_DOWN, 0x2E03, KEY_ALT_F1, KEY_PGUP, KEY_ENTER},
         "abc",
         5},
        {"an empty text", "", 2, false, {'q', KEY_ENTER}, "q ", 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Edit e = Run(k.text, k.cells, k.keys, k.insert);
        EXPECT_EQ(e.key, KEY_ENTER);
        EXPECT_EQ(e.text, k.result);
        EXPECT_EQ(e.beeps, k.beeps);
    }
}

TEST_F(LineEditorTest, TheKeysThatEndIt) {
    for (int key : {KEY_ESC, KEY_TAB, KEY_SHIFT_TAB, KEY_ENTER, KEY_F1, KEY_F5, KEY_F10, KEY_UP, KEY_DOWN}) {
        SCOPED_TRACE(key);
        Edit e = Run("ab", 2, {'x', key});
        EXPECT_EQ(e.key, key);
        EXPECT_EQ(e.text, "xb");
    }
}

TEST_F(LineEditorTest, TheBufferBoundsTheField) {
    // Eight cells on the screen, room for three characters.
    Edit e = Run("ab", 8, {KEY_END, 'z', 'y', KEY_ENTER}, false, 4);
    EXPECT_EQ(e.text, "aby");
    e = Run("ab", 8, {'1', '2', '3', '4', KEY_ENTER}, true, 4);
    EXPECT_EQ(e.text, "124");
}

TEST_F(LineEditorTest, DrawsOnlyInItsViewportAndLeavesNoCursor) {
    const std::vector<uint8_t> before = pc::display::Pixels;
    Edit e = Run("abc", 3, {KEY_RIGHT, 'X', KEY_ENTER});
    EXPECT_EQ(e.text, "aXc");
    int lit = 0;
    for (int y = 0; y <= g::getmaxy(); ++y)
        for (int x = 0; x <= g::getmaxx(); ++x) {
            size_t i = size_t(y) * 640 + size_t(x);
            bool inside = x >= LEFT && x <= LEFT + 24 && y >= TOP && y <= TOP + 8;
            if (!inside) ASSERT_EQ(pc::display::Pixels[i], before[i]) << x << ", " << y;
            else if (pc::display::Pixels[i] == TEXT_COLOUR) ++lit;
            else ASSERT_EQ(pc::display::Pixels[i], 0) << x << ", " << y;  // no cursor left
        }
    EXPECT_GT(lit, 20);
}

TEST_F(LineEditorTest, Refusals) {
    char text[8] = "abc";
    g::setviewport(LEFT, TOP, LEFT + 40, TOP + 6, 1);  // 7 rows: lower than a character
    EXPECT_EQ(EditGraphicsLine(text, sizeof text), -1);
    g::setviewport(LEFT, TOP, LEFT + 40, TOP + 7, 1);
    EXPECT_EQ(EditGraphicsLine(nullptr, 8), -2);
    EXPECT_EQ(EditGraphicsLine(text, 0), -2);
    g::setviewport(LEFT, TOP, LEFT + 16, TOP + 8, 1);  // two cells
    EXPECT_EQ(EditGraphicsLine(text, sizeof text), -1);
    g::setviewport(LEFT, TOP, LEFT + 6, TOP + 8, 1);  // narrower than a cell
    text[0] = '\0';
    EXPECT_EQ(EditGraphicsLine(text, sizeof text), -1);

    const std::vector<uint8_t> before = pc::display::Pixels;
    std::strcpy(text, "abc");
    g::setviewport(LEFT, TOP, LEFT + 40, TOP + 8, 1);
    pc::heap::FailAllocationsAfter(0);
    Keys({KEY_ENTER});  // closes the error box
    EXPECT_EQ(EditGraphicsLine(text, sizeof text), -1);
    EXPECT_TRUE(pc::display::Pixels == before);
    EXPECT_STREQ(text, "abc");
}

}  // namespace
