#include "ui/help.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/conio.h"
#include "platform/host.h"
#include "state/colour_set.h"
#include "state/settings.h"
#include "ui/boxes.h"
#include "ui/keyboard.h"
#include "ui/keys.h"
#include "ui/mouse_ops.h"
#include "ui/screen_mode.h"

namespace {

constexpr const char KEYS_TOPIC[] = "Edit Keys";
constexpr const char LAYOUT_KEYS_TOPIC[] = "Layout Command Keys";
constexpr const char END_OF_STORE[] = "~%<eod>";

// The next string of the store after s, or null past its end.
const char* NextString(const char* s) {
    const char* end = HelpTexts + HelpTextsSize;
    const char* nul = static_cast<const char*>(std::memchr(s, 0, size_t(end - s)));
    return nul && nul + 1 < end ? nul + 1 : nullptr;
}

// A right click closes a panel once the button is up again.
bool RightButtonClicked() {
    int x = 0, y = 0;
    if (!(MouseStatus(&x, &y) & MOUSE_RIGHT)) return false;
    while (MouseStatus(&x, &y) & MOUSE_RIGHT) pc::host::AwaitInput(pc::host::Wait::POLL);
    return true;
}

}  // namespace

const char* FindHelpText(const char* topic) {
    if (!topic) return nullptr;
    for (const char* heading = HelpTexts; heading;) {
        if (std::strcmp(heading, END_OF_STORE) == 0) return nullptr;
        const char* text = NextString(heading);
        if (!text) return nullptr;
        if (std::strncmp(heading, "~%", 2) == 0 && std::strcmp(heading + 2, topic) == 0) return text;
        heading = NextString(text);
    }
    return nullptr;
}

HelpPanel PlaceHelpPanel(const char* topic, const char* text, int winLeft, int winTop, int winRight,
                         int winBottom) {
    // Every character between line feeds counts, so the carriage return
    // that starts each later line makes it one longer.
    int lines = 1, longest = 0, length = 0;
    for (const char* p = text; *p; ++p) {
        if (*p == '\n') {
            ++lines;
            length = 0;
        } else if (++length > longest) {
            longest = length;
        }
    }
    int titleRoom = int(std::strlen(topic)) + 12;
    int width = 1 + (titleRoom > longest ? titleRoom : longest);
    HelpPanel p;
    p.width = width;
    p.lines = lines;
    p.left = winLeft + (winRight - winLeft) / 2 - 1 - width / 2;
    p.top = winTop + (winBottom - winTop) / 2 - 1 - lines / 2;
    if (p.top > 3) --p.top;
    return p;
}

void ShowHelp(const char* topic) {
    namespace c = pc::conio;
    if (ScreenMode == 1 || !topic) return;
    bool keysTopic = std::strcmp(topic, KEYS_TOPIC) == 0;
    bool layoutKeysTopic = std::strcmp(topic, LAYOUT_KEYS_TOPIC) == 0;
    bool altF1 = !keysTopic && !layoutKeysTopic;
    std::string caption = " ESC:Exit ";
    if (keysTopic) caption += " Alt-F2:More keys ";
    else if (altF1) caption += " Alt-F1:Keys ";

    const char* text = FindHelpText(topic);
    if (!text) return;

    c::text_info caller;
    c::gettextinfo(&caller);
    HelpPanel p =
        PlaceHelpPanel(topic, text, caller.winleft, caller.wintop, caller.winright, caller.winbottom);
    int right = p.left + p.width + 2, bottom = p.top + p.lines + 1;

    // Over a grey panel the help panel is blue, otherwise grey.
    uint8_t probe[2] = {0, 0};
    c::gettext(caller.winleft + 2, caller.wintop + 1, caller.winleft + 2, caller.wintop + 1, probe);
    bool overPanel = probe[1] == Colours.attrPanelFrame;
    uint8_t frameAttr = overPanel ? Colours.attrMenuFrame : Colours.attrPanelFrame;
    uint8_t textAttr = overPanel ? Colours.attrMenuItem : Colours.attrPanelText;

    // With its shadow the panel must lie inside the window; SaveTextBox
    // reports a panel that does not, so only a lack of memory is left to
    // report here.
    bool fits = p.left >= caller.winleft && p.top >= caller.wintop && right + 1 <= caller.winright
                && bottom + 1 <= caller.winbottom;
    uint8_t* saved = SaveTextBox(p.left, p.top, right + 1, bottom + 1);
    if (saved) {
        c::window(p.left, p.top, right, bottom);
        c::textattr(frameAttr);
        std::string title = std::string(" Help: ") + topic + " ";
        DrawTitledBox(title.c_str());
        DrawShadow(caption.c_str());

        c::window(p.left + 2, p.top + 1, p.left + p.width + 1, p.top + p.lines);
        c::textattr(textAttr);
        int scroll = c::_wscroll;
        c::_wscroll = 0;
        c::cputs(text);
        c::_wscroll = scroll;

        for (;;) {
            if (RightButtonClicked()) break;
            int key = PollKey();
            if (key == KEY_ESC) break;
            if ((key == KEY_ALT_F1 && altF1) || (key == KEY_ALT_F2 && keysTopic)) {
                c::text_info here;
                c::gettextinfo(&here);
                c::window(1, 1, 80, 25);
                ShowHelp(key == KEY_ALT_F1 ? KEYS_TOPIC : LAYOUT_KEYS_TOPIC);
                c::window(here.winleft, here.wintop, here.winright, here.winbottom);
                c::textattr(here.attribute);
                c::gotoxy(here.curx, here.cury);
            }
        }
        c::puttext(p.left, p.top, right + 1, bottom + 1, saved);
        std::free(saved);
    } else if (fits) {
        ShowError("Not enough memory to display Help. Press any key to continue.");
    }

    c::textattr(caller.attribute);
    c::window(caller.winleft, caller.wintop, caller.winright, caller.winbottom);
    c::gotoxy(caller.curx, caller.cury);
}
