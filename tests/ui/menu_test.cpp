#include "ui/menu.h"
#include "ui_fixture.h"

namespace c = pc::conio;

namespace {

// A small framed menu: box at column 11, row 4, 30 x 8; a message line and
// two items.
struct SmallMenu {
    char message[40] = "Message";
    MenuText item2{3, 4, 0x1E, "2 - Second", nullptr};
    MenuText item1{3, 3, 0x1E, "1 - First", &item2};
    MenuText msg{1, 1, 0x1C, message, &item1};
    MenuDescriptor box{11, 4, 30, 8, 1, " Small ", 0x1F, &msg, nullptr};
};

}  // namespace

using MenuTest = UiTest;

TEST_F(MenuTest, FullDrawShowsFrameTitleTextsAndShadow) {
    FillPattern();
    SmallMenu m;
    Keys({'x'});
    EXPECT_EQ(RunMenu(&m.box), 'x');
    EXPECT_EQ(Ch(11, 4), 0xC9);
    EXPECT_EQ(Ch(40, 11), 0xBC);
    EXPECT_EQ(Chars(23, 4, 7), " Small ");  // 15 - 7/2 = 12 cells in
    EXPECT_EQ(Chars(12, 5, 7), "Message");
    EXPECT_EQ(Attr(12, 5), 0x1C);
    EXPECT_EQ(Chars(14, 7, 9), "1 - First");
    EXPECT_EQ(Attr(14, 7), 0x1E);
    EXPECT_EQ(Chars(14, 8, 10), "2 - Second");
    EXPECT_EQ(Ch(30, 9), ' ');  // inside cleared
    EXPECT_EQ(Attr(30, 9), 0x1F);
    EXPECT_EQ(Attr(41, 5), 0x07);  // shadow
    EXPECT_EQ(Attr(20, 12), 0x07);
    c::text_info ti;
    c::gettextinfo(&ti);
    EXPECT_EQ(ti.winleft, 1);  // the caller's window is back
    EXPECT_EQ(ti.winright, 80);
    EXPECT_EQ(ti.winbottom, 25);
    EXPECT_EQ(ti.attribute, 0x07);
}

TEST_F(MenuTest, MenuKeysAreReducedToSevenBitCharacters) {
    struct Case {
        int key, result;
    };
    const Case cases[] = {
        {0x1E61, 0x61}, {0x1E00, 0x1E00}, {0x3B00, 0x3B00}, {0x3D00, 0x3D00}, {0x00E1, 0x61},
        {0x011B, 0x1B}, {0x1C0D, 0x0D},   {0x0231, 0x31},   {0x5000, 0x5000},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.key);
        SmallMenu m;
        Keys({k.key});
        EXPECT_EQ(RunMenu(&m.box), k.result);
    }
}

TEST_F(MenuTest, BoxesThatDoNotFitGiveMinusOneAndTakeNoKey) {
    struct Case {
        int col, row, width, height;
    };
    const Case cases[] = {{0, 4, 30, 8},  {81, 4, 30, 8},  {11, 0, 30, 8}, {11, 25, 30, 1},
                          {11, 4, 81, 8}, {11, 4, 30, 26}, {60, 4, 30, 8}, {11, 20, 30, 8}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.col * 1000 + k.row);
        FillPattern();
        Snapshot before;
        SmallMenu m;
        m.box.col = int16_t(k.col);
        m.box.row = int16_t(k.row);
        m.box.width = int16_t(k.width);
        m.box.height = int16_t(k.height);
        Keys({'1'});
        EXPECT_EQ(RunMenu(&m.box), -1);
        EXPECT_TRUE(Snapshot() == before);
        EXPECT_FALSE(pc::bios::KeyBufferEmpty());
        pc::bios::ClearKeyBuffer();
    }
    // A box larger than the current window, although it fits the screen.
    SmallMenu m;
    c::window(1, 1, 40, 25);
    m.box.width = 41;
    m.box.col = 1;
    Keys({'1'});
    EXPECT_EQ(RunMenu(&m.box), -1);
}

TEST_F(MenuTest, TextOutsideTheWorkingAreaGivesMinusOneAfterTheKey) {
    SmallMenu m;
    m.item2.col = 0;
    Keys({'1', '2'});
    EXPECT_EQ(RunMenu(&m.box), -1);
    EXPECT_EQ(Ch(11, 4), 0xC9);  // the box is drawn
    EXPECT_EQ(Chars(14, 7, 9), "1 - First");
    EXPECT_EQ(pc::bios::KeyService(0), '2');  // exactly one key was taken

    // The working area is 28 x 6: a text at column 28 is valid, 29 is not.
    SmallMenu n;
    n.item1.col = 28;
    n.item1.text = "Z";
    Keys({'1'});
    EXPECT_EQ(RunMenu(&n.box), '1');
    EXPECT_EQ(Ch(39, 7), 'Z');
    n.item1.col = 29;
    Keys({'1'});
    EXPECT_EQ(RunMenu(&n.box), -1);
    n.item1.col = 3;
    n.item1.row = 7;
    Keys({'1'});
    EXPECT_EQ(RunMenu(&n.box), -1);
}

TEST_F(MenuTest, RefreshRedrawsOnlyMarkedTexts) {
    SmallMenu m;
    Keys({'7'});
    ASSERT_EQ(RunMenu(&m.box), '7');
    // Scribble over the frame and an item: a refresh must leave them.
    pc::display::Text[3][10].ch = '#';
    pc::display::Text[6][13].ch = '#';
    std::strcpy(m.message, "Invalid");
    m.box.col = int16_t(-m.box.col);
    m.msg.col = int16_t(-m.msg.col);
    Keys({'8'});
    EXPECT_EQ(RunMenu(&m.box), '8');
    EXPECT_EQ(m.box.col, 11);
    EXPECT_EQ(m.msg.col, 1);
    EXPECT_EQ(m.item1.col, 3);
    EXPECT_EQ(Chars(12, 5, 7), "Invalid");
    EXPECT_EQ(Ch(11, 4), '#');
    EXPECT_EQ(Ch(14, 7), '#');
    // A shorter message wipes the longer one to the end of the working area.
    std::strcpy(m.message, "Ok");
    m.box.col = int16_t(-m.box.col);
    m.msg.col = int16_t(-m.msg.col);
    Keys({'9'});
    EXPECT_EQ(RunMenu(&m.box), '9');
    EXPECT_EQ(Chars(12, 5, 28), "Ok" + std::string(26, ' '));
    EXPECT_EQ(Attr(39, 5), 0x1C);
    EXPECT_EQ(Ch(40, 5), 0xBA);  // the frame is not cleared
    // The next full draw redraws everything.
    Keys({'0'});
    EXPECT_EQ(RunMenu(&m.box), '0');
    EXPECT_EQ(Ch(11, 4), 0xC9);
    EXPECT_EQ(Chars(14, 7, 9), "1 - First");
}

TEST_F(MenuTest, FrameStylesZeroAnd99UseTheBoxAsIs) {
    FillPattern();
    Snapshot before;
    SmallMenu m;
    m.box.frameStyle = 0;  // the whole box is the working area
    Keys({'1'});
    EXPECT_EQ(RunMenu(&m.box), '1');
    EXPECT_EQ(Chars(11, 4, 7), "Message");
    EXPECT_EQ(Ch(11, 3), before.at(11, 3).ch);
    EXPECT_EQ(Attr(41, 5), before.at(41, 5).attr);  // no shadow

    FillPattern();
    m.box.frameStyle = 99;  // a frame is there already: use its inside
    Keys({'1'});
    EXPECT_EQ(RunMenu(&m.box), '1');
    EXPECT_EQ(Chars(12, 5, 7), "Message");
    EXPECT_EQ(Ch(11, 4), Snapshot().at(11, 4).ch);
}

TEST_F(MenuTest, TextInTheLastCellDoesNotScrollTheMenu) {
    MenuText last{1, 2, 0x1E, "0123456789", nullptr};
    MenuText first{1, 1, 0x1E, "first", &last};
    MenuDescriptor box{5, 5, 10, 2, 0, nullptr, 0x1F, &first, nullptr};
    Keys({'1'});
    EXPECT_EQ(RunMenu(&box), '1');
    EXPECT_EQ(Chars(5, 5, 5), "first");
    EXPECT_EQ(Chars(5, 6, 10), "0123456789");
}

TEST_F(MenuTest, MenuAtTheScreenEdgeHasNoShadow) {
    FillPattern();
    Snapshot before;
    SmallMenu m;
    m.box.col = 51;  // right edge in column 80
    Keys({'1'});
    EXPECT_EQ(RunMenu(&m.box), '1');
    EXPECT_EQ(Ch(80, 4), 0xBB);
    EXPECT_EQ(Attr(52, 12), before.at(52, 12).attr);
}

TEST_F(MenuTest, MouseClicksBecomeKeys) {
    MouseReset();
    ASSERT_GT(MousePresent, 0);
    static char map[] = "12;\x1B ";  // columns 13-17 of row 6
    static MouseArea area{17, 6, 13, 6, map};
    CurrentMouseArea = &area;
    struct Case {
        int button, col, row, result;
    };
    const Case cases[] = {
        {pc::mouse::LEFT, 13, 6, '1'},   {pc::mouse::LEFT, 14, 6, '2'},      {pc::mouse::LEFT, 15, 6, 0x3B00},
        {pc::mouse::LEFT, 16, 6, 0x1B},  {pc::mouse::LEFT, 17, 6, ' '},      {pc::mouse::LEFT, 20, 6, 0},
        {pc::mouse::RIGHT, 20, 8, 0x1B}, {pc::mouse::MIDDLE, 20, 8, 0x3B00},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.col * 10 + k.button);
        SmallMenu m;
        pc::mouse::HostMotion(k.col * 8 + 3, k.row * 8 + 5);
        pc::mouse::ScriptClick(k.button);
        EXPECT_EQ(RunMenu(&m.box), k.result);
        EXPECT_FALSE(pc::mouse::PointerVisible());  // shown only while waiting
    }
}

namespace {

// A form of three one-row fields inside the small menu's working area.
struct SmallForm : SmallMenu {
    char a[4] = {'1', '2', '3', '4'};
    char b[4] = {'\xE1', 0, 'x', ' '};
    char cc[8] = {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H'};
    MenuField third{10, 5, 4, 2, 0x02, cc, nullptr};
    MenuField second{10, 4, 4, 1, 0x02, b, &third};
    MenuField first{10, 3, 4, 1, 0x02, a, &second};
    SmallForm() { box.fields = &first; }
};

}  // namespace

TEST_F(MenuTest, FormFieldsAreDrawnAndKeepTheirContents) {
    SmallForm f;
    Keys({KEY_ESC});
    EXPECT_EQ(RunMenu(&f.box), KEY_ESC);
    EXPECT_EQ(Chars(21, 7, 4), "1234");
    EXPECT_EQ(Attr(21, 7), 0x02);
    EXPECT_EQ(Chars(21, 9, 4), "ABCD");
    EXPECT_EQ(Chars(21, 10, 4), "EFGH");
    EXPECT_EQ(std::string(f.b, 4), std::string("\xE1\0x ", 4));
    EXPECT_EQ(std::string(f.cc, 8), "ABCDEFGH");
}

TEST_F(MenuTest, FormResultsAndNavigation) {
    // A field is edited per key that reaches it; the invalid field (column
    // 28 = the width) shows where navigation went, since reaching it stops
    // the form at once.
    struct Case {
        const char* name;
        bool secondInvalid, thirdInvalid;
        std::vector<int> keys;
        int result;
        size_t left;
    };
    const Case cases[] = {
        {"enter on the second", false, false, {KEY_TAB, KEY_ENTER, 'z'}, KEY_ENTER, 1},
        {"F1 in the third", false, false, {KEY_DOWN, KEY_TAB, KEY_F1}, 1, 0},
        {"F10", false, false, {KEY_F10}, 10, 0},
        {"esc", false, false, {KEY_UP, KEY_ESC}, KEY_ESC, 0},
        {"shift-tab on the first reaches the third", false, true, {KEY_SHIFT_TAB, 'z'}, -1, 1},
        {"up on the first reaches the third", false, true, {KEY_UP, 'z'}, -1, 1},
        {"down on the third wraps to the first",
         true,
         false,
         {KEY_SHIFT_TAB, KEY_DOWN, KEY_SHIFT_TAB, KEY_DOWN, KEY_DOWN, 'z'},
         -1,
         1},
        {"tab moves forward", false, true, {KEY_TAB, KEY_TAB, 'z'}, -1, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        pc::bios::ClearKeyBuffer();
        SmallForm f;
        f.third.height = 1;  // a field of rows keeps Up, Down and Tab to itself
        if (k.secondInvalid) f.second.col = 28;
        if (k.thirdInvalid) f.third.col = 28;
        for (int key : k.keys) ASSERT_TRUE(pc::bios::PushKey(uint16_t(key)));
        EXPECT_EQ(RunMenu(&f.box), k.result);
        size_t left = 0;
        while (!pc::bios::KeyBufferEmpty()) {
            pc::bios::KeyService(0);
            ++left;
        }
        EXPECT_EQ(left, k.left);
    }
}

TEST_F(MenuTest, FieldValidityIsOneCellStricterThanForTexts) {
    struct Case {
        int col, row, width, height;
        bool valid;
    };
    // Working area 28 x 6.
    const Case cases[] = {
        {27, 1, 1, 1, true}, {28, 1, 1, 1, false}, {1, 5, 1, 1, true},   {1, 6, 1, 1, false},
        {0, 1, 1, 1, false}, {26, 1, 3, 1, true},  {27, 1, 3, 1, false}, {1, 5, 1, 2, true},
        {1, 5, 1, 3, false}, {1, 1, 0, 1, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.col * 100 + k.row * 10 + k.width);
        SmallMenu m;
        char buffer[8] = "abcdefg";
        MenuField field{int16_t(k.col), int16_t(k.row), int16_t(k.width), int16_t(k.height),
                        0x02,           buffer,         nullptr};
        m.box.fields = &field;
        Keys({KEY_ESC});  // Esc leaves a field of rows too
        EXPECT_EQ(RunMenu(&m.box), k.valid ? KEY_ESC : -1);
        pc::bios::ClearKeyBuffer();
    }
}

TEST_F(MenuTest, TextWithoutAStringDrawsTheLogo) {
    SmallMenu m;
    m.item2.text = nullptr;  // at (3, 4): screen column 14, row 8
    m.item2.col = 3;
    m.item2.row = 2;
    Keys({'1'});
    EXPECT_EQ(RunMenu(&m.box), '1');
    EXPECT_EQ(Ch(14, 6), 0xC9);
    EXPECT_EQ(Ch(28, 10), 0xBC);
    EXPECT_NE(LogoImage, nullptr);
}

// Tables become chains in their order; the fields' chain goes round from
// the first field asked for, and an empty table hangs nothing.
TEST(LinkMenuTest, ChainsFollowTheTablesAndStartWhereAsked) {
    MenuText texts[3] = {{1, 1, 0, "a"}, {1, 2, 0, "b"}, {1, 3, 0, "c"}};
    char buffer[4] = "xyz";
    MenuField fields[3] = {{1, 1, 1, 1, 0, buffer}, {1, 2, 1, 1, 0, buffer + 1}, {1, 3, 1, 1, 0, buffer + 2}};
    auto order = [](const MenuDescriptor& d) {
        std::string s;
        for (const MenuText* t = d.texts; t; t = t->next) s += t->text;
        s += '|';
        for (const MenuField* f = d.fields; f; f = f->next) s += *f->buffer;
        return s;
    };
    struct Case {
        size_t texts, fields, first;
        const char* order;
    } cases[] = {
        {3, 3, 0, "abc|xyz"}, {3, 3, 1, "abc|yzx"}, {3, 3, 2, "abc|zxy"},
        {2, 2, 1, "ab|yx"},   {1, 1, 0, "a|x"},     {0, 0, 0, "|"},
    };
    for (const Case& c : cases) {
        MenuDescriptor d = {1, 1, 10, 5, 0, nullptr, 0, &texts[2], &fields[2]};
        LinkMenu(d, std::span(texts).first(c.texts), std::span(fields).first(c.fields), c.first);
        EXPECT_EQ(order(d), c.order) << c.texts << " " << c.fields << " " << c.first;
    }
}
