#include "ui/prompt_box.h"

#include <cstring>

#include "platform/conio.h"
#include "platform/graphics.h"
#include "state/program_state.h"
#include "state/view.h"
#include "ui/beep.h"
#include "ui/error_box.h"
#include "ui/graphics_box.h"
#include "ui/graphics_scope.h"

namespace g = pc::bgi;

namespace {

constexpr int ESC_CHARACTER = 0x1B;
constexpr int AUTOMATIC_X = 50;
constexpr int FRAME_MARGIN = 16;  // box width beyond the message's
// Automatic placement: the box goes this far above the cursor, beyond a
// character's height, when the cursor lies more than a character and
// TOP_ROOM below the top; else this far below it.
constexpr int ABOVE_CURSOR = 30;
constexpr int BELOW_CURSOR = 10;
constexpr int TOP_ROOM = 50;

// A key without a character reaches getch as 0 and then its scan code, each
// taken as a character of its own: the 0 beeps, the scan code may answer.
int ReadAnswer(const char* answers) {
    for (;;) {
        int c = pc::conio::getch();
        if (c == ESC_CHARACTER) return PROMPT_ESCAPED;
        if (c != 0 && std::strchr(answers, c)) return c;
        Beep();
    }
}

}  // namespace

int PromptBox(int x, int y, const char* message, const char* answers) {
    if (!message) message = "";
    if (!answers) answers = "";
    SavedGraphicsState keep;
    UseBoxFont(g::LEFT_TEXT, g::BOTTOM_TEXT);
    const int cw = CharWidth(), ch = CharHeight();
    const int width = g::textwidth(message) + FRAME_MARGIN, height = 2 * ch + 2;

    if (x < 0 || x + width > GraphicsAreaWidth) x = AUTOMATIC_X;
    if (y < 0 || y + height > GraphicsAreaHeight) {
        if (ch + TOP_ROOM < View.cursorY) y = View.cursorY - ch - ABOVE_CURSOR;
        else y = View.cursorY + ch + BELOW_CURSOR;
    }
    const ScreenBox box = KeepOnScreen({x, y, x + width, y + height});

    SavedPixels under(box.left, box.top, box.right, box.bottom);
    if (!under.Saved()) {
        ShowError(NO_MENU_MEMORY);
        return PROMPT_ESCAPED;
    }
    OpenFramedBox(box);
    g::outtextxy(cw, ch + 6, message);

    return ReadAnswer(answers);
}
