#include "storage/layout_name.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>

#include "platform/conio.h"
#include "platform/dos.h"
#include "state/colour_set.h"
#include "state/settings.h"
#include "ui/boxes.h"
#include "ui/help.h"
#include "ui/keyboard.h"
#include "ui/menu.h"

namespace c = pc::conio;

namespace {

const char EMPTY_NAME[] = "Please type the name of the layout file.";
const char DIRECTORY_NAME[] = "That name is a directory: please type a file name.";

// The form: a box over the lower half of the menu, its shadow included.
constexpr int FORM_LEFT = 3, FORM_TOP = 11, FORM_WIDTH = 76, FORM_HEIGHT = 7;

bool IsDirectory(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string WithoutTrailingBlanks(std::string s) {
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

}  // namespace

std::string CompleteLayoutPath(const std::string& typed, const std::string& dir,
                               const char** refusal) {
    std::string name = WithoutTrailingBlanks(typed);
    *refusal = nullptr;
    if (name.empty()) {
        *refusal = EMPTY_NAME;
        return "";
    }
    if (name[0] != '/') name = (dir.empty() || dir.back() != '/' ? dir + "/" : dir) + name;
    std::filesystem::path full = std::filesystem::path(name).lexically_normal();
    std::string path = full.string();
    if (!full.has_filename() || IsDirectory(path)) {
        *refusal = DIRECTORY_NAME;
        return "";
    }
    return path;
}

bool ChangeLayoutFileName() {
    char message[LAYOUT_NAME_FIELD_WIDTH + 1] = " ";
    char buffer[LAYOUT_NAME_FIELD_WIDTH];
    std::memset(buffer, ' ', sizeof buffer);
    std::string shown = LayoutPath.substr(0, sizeof buffer);
    std::memcpy(buffer, shown.data(), shown.size());

    MenuField field = {2, 3, LAYOUT_NAME_FIELD_WIDTH, 1, Colours.attrPanelField, buffer, nullptr};
    MenuText keys = {2, 5, Colours.attrPanelFrame,
                     "ENTER - take this name      F1 - Help      ESC - keep the old name", nullptr};
    MenuText prompt = {2, 2, Colours.attrPanelText,
                       "Layout file name (a name alone is taken in the current directory):", &keys};
    MenuText line = {1, 1, Colours.attrPanelMessage, message, &prompt};
    MenuDescriptor form = {FORM_LEFT, FORM_TOP, FORM_WIDTH, FORM_HEIGHT, 3, " Layout File Name ",
                           Colours.attrPanelFrame, &line, &field};

    c::text_info ti;
    c::gettextinfo(&ti);
    c::window(1, 1, 80, 25);
    int right = FORM_LEFT + FORM_WIDTH, bottom = FORM_TOP + FORM_HEIGHT;  // with the shadow
    uint8_t* under = SaveTextBox(FORM_LEFT, FORM_TOP, right, bottom);
    c::window(ti.winleft, ti.wintop, ti.winright, ti.winbottom);
    if (!under) {
        ShowError("Not enough memory to process menu");
        return false;
    }

    bool changed = false;
    for (;;) {
        int key = RunMenu(&form);
        if (key == KEY_ESC || key == -1) break;
        if (key == 1) {
            ShowHelp("Layout File Name");
            continue;
        }
        if (key != KEY_ENTER) {
            Beep();
            continue;
        }
        std::string typed = WithoutTrailingBlanks(std::string(buffer, sizeof buffer));
        // A name longer than the field shows cut: taken unchanged, it stays whole.
        if (LayoutPath.size() > sizeof buffer && typed == WithoutTrailingBlanks(shown)) break;
        const char* refusal;
        std::string path = CompleteLayoutPath(typed, pc::dos::CurrentDirectory(), &refusal);
        if (refusal) {
            CopyText(message, refusal);
            MarkForRefresh(form);
            MarkForRefresh(line);
            Beep();
            continue;
        }
        SetLayoutPath(path);
        changed = true;
        break;
    }

    c::gettextinfo(&ti);
    c::window(1, 1, 80, 25);
    c::puttext(FORM_LEFT, FORM_TOP, right, bottom, under);
    c::window(ti.winleft, ti.wintop, ti.winright, ti.winbottom);
    std::free(under);
    return changed;
}
