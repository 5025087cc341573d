// The one-key question: the text box in the colour set's panel colours over
// whatever the screen shows, put back exactly; the prompt box on the
// graphics screen.
#include <string>
#include <vector>

#include "platform/host.h"
#include "state/colour_set.h"
#include "ui/question_box.h"
#include "ui_fixture.h"

namespace {

const std::vector<std::string> LINES = {"Is this a question?", "", "  Y - yes   N - no"};

class QuestionBoxTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        SelectColourSet("COLOR1");
        pc::host::CaptureLog(&log);
    }
    void TearDown() override {
        pc::host::CaptureLog(nullptr);
        UiTest::TearDown();
    }
    int Beeps() const {
        int n = 0;
        for (const std::string& line : log) n += line == "beep";
        return n;
    }
    std::vector<std::string> log;
};

}  // namespace

// Each answer in either case, Esc and a right click; any other key beeps
// and the box stays.
TEST_F(QuestionBoxTest, AnswersAndEsc) {
    struct Case {
        std::initializer_list<int> keys;
        int answer, beeps;
    };
    const Case cases[] = {
        {{'y'}, 'Y', 0},
        {{'N'}, 'N', 0},
        {{KEY_ESC}, QUESTION_ESCAPED, 0},
        {{'x', KEY_F1, 'n'}, 'N', 2},
        {{KEY_ENTER, KEY_ESC}, QUESTION_ESCAPED, 1},
    };
    for (const Case& c : cases) {
        log.clear();
        Keys(c.keys);
        EXPECT_EQ(AskInTextBox(LINES, "YN"), c.answer);
        EXPECT_EQ(Beeps(), c.beeps);
        EXPECT_TRUE(pc::bios::KeyBufferEmpty());
    }
    MousePresent = MouseReset();
    pc::script::LoadText("click right\n");
    EXPECT_EQ(AskInTextBox(LINES, "YN"), QUESTION_ESCAPED);
}

// While it waits: the lines framed in the middle of the screen in the panel
// colours, with a shadow, and no cursor; afterwards the cells, the window,
// the attribute, the cursor and the click map are as they were.
TEST_F(QuestionBoxTest, DrawnOverTheScreenAndPutBack) {
    FillPattern();
    pc::conio::window(10, 5, 60, 20);
    pc::conio::textattr(0x4E);
    pc::conio::gotoxy(7, 3);
    pc::conio::_setcursortype(pc::conio::_NORMALCURSOR);
    MouseArea area = {1, 1, 1, 1, "1"};
    CurrentMouseArea = &area;
    const Snapshot before;

    const std::string dump = TempDir() + "/question.txt", attrs = TempDir() + "/question.attrs";
    pc::script::LoadText(("dump " + dump + "\nattrs " + attrs + "\nkey n\n").c_str());
    EXPECT_EQ(AskInTextBox(LINES, "YN"), 'N');

    const QuestionBoxPlace box = PlaceQuestionBox(LINES);
    EXPECT_EQ(box.right - box.left + 1, 19 + 4);
    EXPECT_EQ(box.bottom - box.top + 1, 3 + 2);
    const std::string shown = ReadFile(dump);
    EXPECT_NE(DumpRow(shown, box.top + 1).find("║ Is this a question? ║"), std::string::npos);
    EXPECT_NE(DumpRow(shown, box.top + 3).find("║   Y - yes   N - no  ║"), std::string::npos);
    const std::string attrRow = DumpRow(ReadFile(attrs), box.top + 1);
    auto attrAt = [&](int col) { return std::stoi(attrRow.substr(size_t(col - 1) * 3, 2), nullptr, 16); };
    EXPECT_EQ(attrAt(box.left), Colours.attrPanelFrame);
    EXPECT_EQ(attrAt(box.left + 2), Colours.attrPanelText);
    EXPECT_EQ(attrAt(box.right + 1), 0x07) << "shadow";

    EXPECT_TRUE(Snapshot() == before);
    pc::conio::text_info ti;
    pc::conio::gettextinfo(&ti);
    EXPECT_EQ(ti.winleft, 10);
    EXPECT_EQ(ti.wintop, 5);
    EXPECT_EQ(ti.winright, 60);
    EXPECT_EQ(ti.winbottom, 20);
    EXPECT_EQ(ti.attribute, 0x4E);
    EXPECT_EQ(ti.curx, 7);
    EXPECT_EQ(ti.cury, 3);
    EXPECT_TRUE(pc::display::CursorVisible);
    EXPECT_EQ(CurrentMouseArea, &area);
}

// On the graphics screen the one-line form goes into a prompt box, answered
// in either case; the pixels under it come back.
TEST_F(QuestionBoxTest, GraphicsScreenUsesThePromptBox) {
    int driver = pc::bgi::VGA, mode = pc::bgi::VGAHI;
    pc::bgi::initgraph(&driver, &mode, "");
    ASSERT_EQ(pc::bgi::graphresult(), pc::bgi::grOk);
    ScreenMode = 1;
    GraphicsAreaWidth = 576;
    GraphicsAreaHeight = 288;
    View.cursorX = 200;
    View.cursorY = 100;
    for (size_t i = 0; i < pc::display::Pixels.size(); ++i) pc::display::Pixels[i] = uint8_t(1 + i % 5);
    const std::vector<uint8_t> before = pc::display::Pixels;

    const std::string shot = TempDir() + "/question.pix";
    pc::script::LoadText(("pixels " + shot + " 50 0 520 100\nkey y\n").c_str());
    EXPECT_EQ(AskQuestion(LINES, "Save? (Y/N)", "YN"), 'Y');
    EXPECT_NE(ReadFile(shot).find('0'), std::string::npos) << "the box was cleared and drawn";
    EXPECT_TRUE(pc::display::Pixels == before);

    Keys({KEY_ESC});
    EXPECT_EQ(AskQuestion(LINES, "Save? (Y/N)", "YN"), QUESTION_ESCAPED);
}
