#include <png.h>

#include <vector>

#include "ui/error_box.h"
#include "ui_fixture.h"

namespace c = pc::conio;
namespace g = pc::bgi;

using ErrorBoxTest = UiTest;

TEST(ErrorMessageLines, BreakAtALineEndOrTheLastBlankOfTheFirst51) {
    const std::string fifty(50, 'x');
    std::string words120;  // twelve words of nine letters, each with its blank
    for (int i = 0; i < 12; ++i) words120 += std::string(9, char('a' + i)) + " ";
    const std::string lineEnd = std::string(20, 'a') + "\n" + std::string(39, 'b');
    const std::string noBlank = std::string(60, 'z');
    const std::string blankAt50 = std::string(50, 'c') + " " + std::string(20, 'd');
    const std::string lineEndAfterBlank =
        std::string(10, 'e') + " " + std::string(20, 'f') + "\n" + std::string(30, 'g');
    struct Case {
        std::string message, first, second;
    };
    const Case cases[] = {
        {"", "", ""},
        {fifty, fifty, ""},
        // 120 characters without line ends: broken at blanks, the rest cut
        // after 50 characters.
        {words120, words120.substr(0, 49), words120.substr(50, 50)},
        {lineEnd, std::string(20, 'a'), std::string(39, 'b')},
        {noBlank, std::string(50, 'z'), std::string(10, 'z')},
        {blankAt50, std::string(50, 'c'), std::string(20, 'd')},
        // a line end wins over a later or earlier blank
        {lineEndAfterBlank, lineEndAfterBlank.substr(0, 31), std::string(30, 'g')},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.message);
        ErrorLines lines = SplitErrorMessage(k.message.c_str());
        EXPECT_EQ(lines.first, k.first);
        EXPECT_EQ(lines.second, k.second);
    }
}

TEST_F(ErrorBoxTest, TextBoxShowsTheMessageAndRestoresTheScreen) {
    FillPattern();
    c::window(3, 4, 60, 20);
    c::textattr(0x2E);
    c::gotoxy(5, 6);
    Snapshot before;
    const std::string dir = TempDir();
    const std::string script = "dump " + dir + "/error.txt\nattrs " + dir + "/error.attrs\nkey Esc\n";
    pc::script::LoadText(script.c_str());
    const std::string message = std::string(20, 'a') + "\n" + std::string(39, 'b');

    ShowError(message.c_str());

    EXPECT_TRUE(Snapshot() == before);
    c::text_info ti;
    c::gettextinfo(&ti);
    EXPECT_EQ(ti.winleft, 3);
    EXPECT_EQ(ti.wintop, 4);
    EXPECT_EQ(ti.winright, 60);
    EXPECT_EQ(ti.winbottom, 20);
    EXPECT_EQ(ti.attribute, 0x2E);
    EXPECT_EQ(ti.curx, 5);
    EXPECT_EQ(ti.cury, 6);

    const std::string dump = ReadFile(dir + "/error.txt");
    auto run = [](const char* s, int n) {
        std::string out;
        for (int i = 0; i < n; ++i) out += s;
        return out;
    };
    auto cols16to69 = [&](int row) {
        std::string line = DumpRow(dump, row);
        // 15 pattern characters (ASCII) lead; the box follows.
        std::string box = line.substr(15);
        return box.substr(0, box.size() - 11);  // 11 ASCII cells follow
    };
    EXPECT_EQ(cols16to69(10), "╔" + run("═", 22) + " Error! " + run("═", 22) + "╗");
    EXPECT_EQ(cols16to69(11), "║ " + std::string(20, 'a') + std::string(31, ' ') + "║");
    EXPECT_EQ(cols16to69(12), "║ " + std::string(39, 'b') + std::string(12, ' ') + "║");
    EXPECT_EQ(cols16to69(13), "╚══ Press any key to continue " + run("═", 23) + "╝");

    const std::string attrs = ReadFile(dir + "/error.attrs");
    auto attrAt = [&](int col, int row) {
        return std::stoi(DumpRow(attrs, row).substr(size_t(col - 1) * 3, 2), nullptr, 16);
    };
    EXPECT_EQ(attrAt(16, 10), 0x04);
    EXPECT_EQ(attrAt(39, 10), 0x8F);  // " Error! " blinks
    EXPECT_EQ(attrAt(46, 10), 0x8F);
    EXPECT_EQ(attrAt(47, 10), 0x04);
    EXPECT_EQ(attrAt(17, 11), 0x0F);
    EXPECT_EQ(attrAt(68, 11), 0x0F);  // the first line's padding is bright
    EXPECT_EQ(attrAt(69, 11), 0x04);
    EXPECT_EQ(attrAt(56, 12), 0x0F);  // " " + 39 characters end at column 56
    EXPECT_EQ(attrAt(57, 12), 0x04);  // the second line's padding is not
    EXPECT_EQ(attrAt(19, 13), 0x0E);
    EXPECT_EQ(attrAt(45, 13), 0x0E);
    EXPECT_EQ(attrAt(46, 13), 0x04);
    EXPECT_EQ(attrAt(69, 13), 0x04);
}

TEST_F(ErrorBoxTest, OneLineMessageLeavesTheSecondRowBlank) {
    const std::string dir = TempDir();
    const std::string script = "dump " + dir + "/one.txt\nattrs " + dir + "/one.attrs\nkey Enter\n";
    pc::script::LoadText(script.c_str());
    ShowError("Not enough memory to process menu\n");
    const std::string row11 = DumpRow(ReadFile(dir + "/one.txt"), 11);
    EXPECT_NE(row11.find("║ Not enough memory to process menu "), std::string::npos);
    const std::string row12 = DumpRow(ReadFile(dir + "/one.txt"), 12);
    EXPECT_NE(row12.find("║" + std::string(52, ' ') + "║"), std::string::npos);
    EXPECT_EQ(DumpRow(ReadFile(dir + "/one.attrs"), 12).substr(16 * 3, 2), "04");
}

TEST_F(ErrorBoxTest, AClickClosesTheBox) {
    MouseReset();
    ASSERT_GT(MousePresent, 0);
    FillPattern();
    Snapshot before;
    pc::mouse::ScriptClick(pc::mouse::LEFT);
    ShowError("Clicked away");
    EXPECT_TRUE(Snapshot() == before);
    EXPECT_FALSE(pc::mouse::ClickPending());
}

namespace {

// The pixels of a graphics dump, as 0xRRGGBB.
std::vector<uint32_t> ReadPng(const std::string& path, int* width, int* height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    std::vector<uint32_t> out;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return out;
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return out;
    *width = int(image.width);
    *height = int(image.height);
    for (size_t i = 0; i + 2 < rgb.size(); i += 3)
        out.push_back(uint32_t(rgb[i]) << 16 | uint32_t(rgb[i + 1]) << 8 | rgb[i + 2]);
    return out;
}

}  // namespace

TEST_F(ErrorBoxTest, GraphicsBoxRestoresTheImageAndTheDrawingState) {
    struct Case {
        int adapter, driver, mode;
        double aspect;
        int y;
    };
    const Case cases[] = {
        {pc::display::VGA, g::VGA, g::VGAHI, 1.0, 150},
        {pc::display::EGA, g::EGA, g::EGAHI, 1.37, 109},
        {pc::display::CGA, g::CGA, g::CGAHI, 2.40, 63},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.driver);
        pc::display::InstalledAdapter = k.adapter;
        int d = k.driver, m = k.mode;
        g::initgraph(&d, &m, "");
        ASSERT_EQ(g::graphresult(), g::grOk);
        ScreenMode = 1;
        View.aspect = k.aspect;
        MaxColour = g::getmaxcolor();
        for (size_t i = 0; i < pc::display::Pixels.size(); ++i)
            pc::display::Pixels[i] = uint8_t((i * 7 + i / 640) % (MaxColour + 1));
        const std::vector<uint8_t> before = pc::display::Pixels;
        g::setviewport(10, 20, 200, 100, 0);
        g::setcolor(3 & MaxColour);
        g::setlinestyle(g::DOTTED_LINE, 0, g::THICK_WIDTH);
        g::settextstyle(g::SMALL_FONT, g::VERT_DIR, 5);
        g::settextjustify(g::CENTER_TEXT, g::BOTTOM_TEXT);
        g::moveto(17, 23);

        const std::string dump = TempDir() + "/error.png";
        const std::string script = "dump " + dump + "\nkey Enter\n";
        pc::script::LoadText(script.c_str());
        ShowError("Not enough memory to show the layout");

        EXPECT_TRUE(pc::display::Pixels == before);
        g::viewporttype vp;
        g::getviewsettings(&vp);
        EXPECT_EQ(vp.left, 10);
        EXPECT_EQ(vp.top, 20);
        EXPECT_EQ(vp.right, 200);
        EXPECT_EQ(vp.bottom, 100);
        EXPECT_EQ(vp.clip, 0);
        EXPECT_EQ(g::getcolor(), 3 & MaxColour);
        g::linesettingstype ls;
        g::getlinesettings(&ls);
        EXPECT_EQ(ls.linestyle, g::DOTTED_LINE);
        EXPECT_EQ(ls.thickness, g::THICK_WIDTH);
        g::textsettingstype ts;
        g::gettextsettings(&ts);
        EXPECT_EQ(ts.font, g::SMALL_FONT);
        EXPECT_EQ(ts.direction, g::VERT_DIR);
        EXPECT_EQ(ts.charsize, 5);
        EXPECT_EQ(ts.horiz, g::CENTER_TEXT);
        EXPECT_EQ(ts.vert, g::BOTTOM_TEXT);
        EXPECT_EQ(g::getx(), 17);
        EXPECT_EQ(g::gety(), 23);

        // While it waited, the box stood at y: cleared above its frame, the
        // outer frame two rows down, the title in the middle of the top.
        int w = 0, h = 0;
        std::vector<uint32_t> shown = ReadPng(dump, &w, &h);
        ASSERT_EQ(size_t(w) * size_t(h), shown.size());
        ASSERT_GT(w, 482);
        auto at = [&](int x, int y) { return shown[size_t(y) * size_t(w) + size_t(x)]; };
        const uint32_t frame = pc::display::Palette[MaxColour];
        const uint32_t black = pc::display::Palette[0];
        EXPECT_EQ(at(100, k.y + 1), black);
        EXPECT_EQ(at(100, k.y + 2), frame);
        EXPECT_EQ(at(50, k.y + 20), frame);
        EXPECT_EQ(at(482, k.y + 20), frame);
        EXPECT_EQ(at(400, k.y + 33), frame);
        EXPECT_EQ(at(400, k.y + 34), black);
        int lit = 0;
        for (int y = k.y; y <= k.y + 8; ++y)
            for (int x = 234; x <= 298; ++x) lit += at(x, y) != black;
        EXPECT_GT(lit, 40);  // " Error! "
        g::closegraph();
        ScreenMode = -1;
    }
}
