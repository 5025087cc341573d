#include "ui/question_box.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "platform/conio.h"
#include "platform/display.h"
#include "state/colour_set.h"
#include "ui/boxes.h"
#include "ui/keyboard.h"
#include "ui/menu_loop.h"
#include "ui/mouse_ops.h"
#include "ui/prompt_box.h"

namespace c = pc::conio;

namespace {

constexpr int SCREEN_COLS = 80, SCREEN_ROWS = 25;
constexpr int MARGIN = 2;  // frame and blank on each side of the text
constexpr int SHADOW = 1;  // the shadow's column and row
constexpr int ESC_CHAR = 0x1B;
constexpr size_t MAX_LINE = SCREEN_COLS - 2 * MARGIN - SHADOW;

// The hardware cursor as the box found it.
struct SavedCursor {
    bool visible = pc::display::CursorVisible;
    int start = pc::display::CursorStartLine, end = pc::display::CursorEndLine;
    ~SavedCursor() {
        pc::display::CursorVisible = visible;
        pc::display::CursorStartLine = start;
        pc::display::CursorEndLine = end;
        pc::display::Touch();
    }
};

int ReadAnswer(const char* answers) {
    for (;;) {
        int key = WaitKey();
        if (key == KEY_ESC || key == ESC_CHAR) return QUESTION_ESCAPED;
        int ch = std::toupper(key & 0xFF);
        if ((key & 0xFF) != 0 && ch != 0 && std::strchr(answers, ch)) return ch;
        Beep();
    }
}

}  // namespace

QuestionBoxPlace PlaceQuestionBox(const std::vector<std::string>& lines) {
    size_t longest = 0;
    for (const std::string& line : lines) longest = std::max(longest, std::min(line.size(), MAX_LINE));
    int width = int(longest) + 2 * MARGIN;
    int height = int(lines.size()) + 2;
    int left = (SCREEN_COLS - width) / 2 + 1, top = (SCREEN_ROWS - height) / 2 + 1;
    return {left, top, left + width - 1, top + height - 1};
}

int AskInTextBox(const std::vector<std::string>& lines, const char* answers) {
    const QuestionBoxPlace box = PlaceQuestionBox(lines);
    c::text_info ti;
    c::gettextinfo(&ti);
    SavedCursor cursor;
    KeptMouseArea keptArea;
    CurrentMouseArea = nullptr;  // a click on the screen below means nothing here

    c::window(1, 1, SCREEN_COLS, SCREEN_ROWS);
    const int right = box.right + SHADOW, bottom = box.bottom + SHADOW;
    uint8_t* under = SaveTextBox(box.left, box.top, right, bottom);
    int answer = QUESTION_ESCAPED;
    if (under) {
        c::_setcursortype(c::_NOCURSOR);
        c::window(box.left, box.top, box.right, box.bottom);
        c::textattr(Colours.attrPanelFrame);
        DrawTitledBox("");
        DrawShadow(nullptr);
        c::window(box.left + MARGIN, box.top + 1, box.right - MARGIN, box.bottom - 1);
        c::textattr(Colours.attrPanelText);
        c::clrscr();
        int scroll = c::_wscroll;
        c::_wscroll = 0;
        for (size_t i = 0; i < lines.size(); i++) {
            c::gotoxy(1, int(i) + 1);
            c::cputs(lines[i].substr(0, MAX_LINE).c_str());
        }
        c::_wscroll = scroll;
        answer = ReadAnswer(answers);
        c::window(1, 1, SCREEN_COLS, SCREEN_ROWS);
        c::puttext(box.left, box.top, right, bottom, under);
        std::free(under);
    }
    c::window(ti.winleft, ti.wintop, ti.winright, ti.winbottom);
    c::textattr(ti.attribute);
    c::gotoxy(ti.curx, ti.cury);
    return answer;
}

int AskQuestion(const std::vector<std::string>& lines, const std::string& graphicsLine, const char* answers) {
    if (IsTextMode()) return AskInTextBox(lines, answers);
    std::string both;
    for (const char* a = answers; *a; a++) {
        both += *a;
        both += char(std::tolower(static_cast<unsigned char>(*a)));
    }
    int answer = PromptBox(-1, -1, graphicsLine.c_str(), both.c_str());
    return answer == PROMPT_ESCAPED ? QUESTION_ESCAPED : std::toupper(answer);
}
