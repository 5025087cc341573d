#include "shell/video_menu.h"

#include <cstring>
#include <string>

#include "platform/graphics.h"
#include "state/colour_set.h"
#include "state/settings.h"
#include "ui/beep.h"
#include "ui/help.h"
#include "ui/indicators.h"
#include "ui/keys.h"
#include "ui/logo.h"
#include "ui/menu.h"
#include "ui/menu_loop.h"
#include "ui/mouse_ops.h"

const char* const AdapterNames[11] = {
    "Autodetect",          "CGA",     "MCGA", "EGA",    "EGA w/64K", "EGA monochrome", "IBM 8514",
    "Hercules monochrome", "ATT 400", "VGA",  "PC/3270"};

const char* AdapterName(int driver) { return driver >= 0 && driver <= 10 ? AdapterNames[driver] : ""; }

void ApplyColourScheme() { SelectColourSet(Settings.colourScheme); }

void NextColourScheme() {
    const char* scheme = Settings.colourScheme;
    const char* next = scheme[0] == 'M' ? "COLOR1" : std::strcmp(scheme, "COLOR1") == 0 ? "COLOR2" : "MONO";
    CopyText(Settings.colourScheme, next);
}

namespace {

// Columns 10-12 of rows 8-20: "1" and "2" on their items, Esc on the return
// line, ";" on the help line.
constexpr char VIDEO_MENU_KEYS[] =
    "111222   "
    "\x1b\x1b\x1b"
    "                        "
    ";;;";
static_assert(sizeof VIDEO_MENU_KEYS - 1 == 3 * 13);
MouseArea VideoMenuArea = {12, 20, 10, 8, VIDEO_MENU_KEYS};

char Message[81];

void SetMessage(const std::string& text) { CopyText(Message, text.c_str()); }

// The rows of the menu that change.
enum { T_MESSAGE, T_ADAPTER = 2, T_SCHEME = 4 };

// The menu takes its colours from the colour set in force; the values
// shown stand out in the frame's colour.
void CopyColours(MenuDescriptor& menu, std::span<MenuText> texts) {
    menu.frameAttr = Colours.attrMenuFrame;
    for (MenuText& t : texts.subspan(T_MESSAGE + 1)) t.attr = Colours.attrMenuItem;
    texts[T_ADAPTER].attr = Colours.attrMenuFrame;
    texts[T_SCHEME].attr = Colours.attrMenuFrame;
    texts[T_MESSAGE].attr = Colours.attrMessage;
}

}  // namespace

void VideoDisplayMenu() {
    KeptMouseArea keep;
    MenuText texts[] = {
        {1, 1, 0, Message},
        {10, 4, 0, "Video adapter type:"},
        {30, 4, 0, AdapterName(Settings.graphDriver)},
        {10, 5, 0, "Monitor type:"},
        {24, 5, 0, Settings.colourScheme},
        {10, 8, 0, "1 - Change video adapter type"},
        {10, 20, 0, "F1 - Help"},
        {10, 9, 0, "2 - Toggle menu color scheme"},
        {10, 11, 0, "ESC - Return to previous menu"},
        {63, 18, 0, nullptr},
    };
    MenuDescriptor menu = {1, 1, 80, 24, 3, " Video Display Menu ", 0};
    LinkMenu(menu, texts);
    SetMessage(" ");
    CopyColours(menu, texts);
    for (;;) {
        int key = RunMenuWithMouse(&menu, &VideoMenuArea, FULL_MENU_MOUSE_BOX, KEEP_MENU_AREA);
        if (LeavesMenu(key)) return;
        if (key == KEY_F1 || key == ';') {
            ShowHelp("Video Display");
            continue;
        }
        if (key == '1') {
            SetMessage(" ");
            int error = SelectAdapter();
            // The restart's failure is told here: the selection box is gone
            // by now and the settings already ask for detection.
            if (error != pc::bgi::grOk)
                SetMessage(std::string("Cannot show graphics: ") + pc::bgi::grapherrormsg(error));
            texts[T_ADAPTER].text = AdapterName(Settings.graphDriver);
        } else if (key == '2') {
            SetMessage(" ");
            NextColourScheme();
            DiscardLogo();
        } else {
            SetMessage("Please make a selection");
            MarkForRefresh(menu);
            MarkForRefresh(texts[T_MESSAGE]);
            Beep();
            RefreshIndicators();
            continue;
        }
        ApplyColourScheme();
        CopyColours(menu, texts);
        RefreshIndicators();
    }
}
