#include "tracks/track_copy.h"

#include <string>

#include "state/colour_set.h"
#include "state/key_in_use.h"
#include "state/layout_changed.h"
#include "state/settings.h"
#include "state/track_def.h"
#include "tracks/zero_size_text.h"
#include "ui/error_box.h"
#include "ui/help.h"
#include "ui/keyboard.h"
#include "ui/menu.h"
#include "ui/mouse_ops.h"

namespace {

const char NO_MEMORY[] = "Not enough memory to process copy request";

bool IsLetter(char c) { return KeyToIndex(c) >= 0; }

// A copy into an empty slot. The slot is filled only once the copy is whole:
// a switch or crossover never stands there without its extension.
bool CopyToEmpty(const TrackDef& src, int slot, char key) {
    TrackDef* copy = NewTrackDef(key, src.type, src.value1, src.value2);
    if (copy && src.ext) {
        copy->ext = NewTrackDef(src.ext->key, src.ext->type, src.ext->value1, src.ext->value2);
        if (!copy->ext) {
            FreeTrackDef(copy);
            copy = nullptr;
        }
    }
    if (!copy) {
        ShowError(NO_MEMORY);
        return false;
    }
    TrackKeys[slot] = copy;
    DefinitionsChanged = true;
    MarkLayoutChanged();
    return true;
}

// A copy over a defined key, which keeps its own key letter. The extension
// it needs is had before anything changes.
bool CopyOver(const TrackDef& src, TrackDef& dst) {
    if (src.ext && !dst.ext) {
        dst.ext = NewTrackDef(0, 0, 0, 0);
        if (!dst.ext) {
            ShowError(NO_MEMORY);
            return false;
        }
    }
    DefinitionsChanged = true;
    MarkLayoutChanged();
    dst.type = src.type;
    dst.value1 = src.value1;
    dst.value2 = src.value2;
    if (src.ext) {
        *dst.ext = *src.ext;
        dst.ext->ext = nullptr;
    } else {
        delete dst.ext;
        dst.ext = nullptr;
    }
    return true;
}

}  // namespace

void TrackCopyMenu() {
    const ColourSet& c = Colours;
    MouseArea* previousArea = CurrentMouseArea;
    CurrentMouseArea = nullptr;

    char source[2] = " ", destination[2] = " ", answer[2] = " ";
    std::string message;
    MenuField fields[] = {
        {27, 2, 1, 1, c.attrPanelField, source},
        {27, 3, 1, 1, c.attrPanelField, destination},
        {52, 5, 1, 1, c.attrPanelField, answer},
    };
    // The letters and the question follow the form's own texts while an
    // overlay awaits its answer.
    MenuText texts[] = {
        {1, 1, c.attrPanelMessage, ""},
        {2, 2, c.attrPanelText, "Track key to copy from: "},
        {2, 3, c.attrPanelText, "Track key to copy to:"},
        {2, 6, c.attrPanelFrame, "ENTER - perform copy       TAB - next field"},
        {2, 7, c.attrPanelFrame, "F1 - Help                  ESC - cancel copy"},
        {27, 2, c.attrPanelMessage, source},
        {27, 3, c.attrPanelMessage, destination},
        {2, 5, c.attrPanelMessage, "Destination key will be overlaid. Continue [Y/N]?"},
    };
    constexpr size_t FORM_TEXTS = 5;
    MenuText &messageText = texts[0], &sourceLetter = texts[5], &destinationLetter = texts[6], &question = texts[7];
    MenuDescriptor box = {19, 8, 55, 9, 3, " Track Section Copy Menu ", c.attrPanelFrame};

    enum Order { NORMAL, DESTINATION_FIRST, DESTINATION_ONLY, ANSWER_ONLY };
    Order order = NORMAL;
    TrackDef* pending = nullptr;  // the defined destination awaiting the answer
    bool partial = false;

    for (;;) {
        const std::span<MenuText> shown = pending ? std::span(texts) : std::span(texts).first(FORM_TEXTS);
        const std::span<MenuField> both = std::span(fields).first(2);
        switch (order) {
        case NORMAL: LinkMenu(box, shown, both); break;
        case DESTINATION_FIRST: LinkMenu(box, shown, both, 1); break;
        case DESTINATION_ONLY: LinkMenu(box, shown, std::span(fields).subspan(1, 1)); break;
        case ANSWER_ONLY: LinkMenu(box, shown, std::span(fields).subspan(2, 1)); break;
        }
        messageText.text = message.c_str();
        if (partial) {
            MarkForRefresh(box);
            MarkForRefresh(messageText);
            if (pending) {  // the question appears without a full redraw
                MarkForRefresh(sourceLetter);
                MarkForRefresh(destinationLetter);
                MarkForRefresh(question);
            }
        }

        int key = RunMenu(&box);
        partial = true;
        if (key == 1 || key == KEY_F1) {
            ShowHelp("Track Copy");
            continue;
        }
        if (key == KEY_ESC || key == -1) break;
        if (order != ANSWER_ONLY) order = NORMAL;

        if (pending) {
            char reply = answer[0];
            if (reply >= 'a' && reply <= 'z') reply = char(reply - 'a' + 'A');
            TrackDef* target = pending;
            pending = nullptr;
            order = NORMAL;
            if (reply != 'Y') {
                message = "Copy cancelled. Re-enter key(s)";
                partial = false;
                continue;
            }
            const TrackDef* src = TrackKeys[KeyToIndex(source[0])];
            if (src && src != target) CopyOver(*src, *target);
            break;
        }

        int from = KeyToIndex(source[0]);
        int dest = KeyToIndex(destination[0]);
        if (!IsLetter(source[0])) {
            message = "Not a valid key";
        } else if (!IsLetter(destination[0])) {
            message = "Not a valid key";
            order = DESTINATION_ONLY;
        } else if (dest == from) {
            message = "Cannot copy key to itself";
            order = DESTINATION_FIRST;
        } else if (!TrackKeys[from]) {
            message = "Source key is not defined";
        } else if (const char* zero = ZeroSizeMeasurement(*TrackKeys[from])) {
            // No form makes such a key; none is copied either.
            message = NotATrackPieceText(source[0], zero, "copied");
        } else if (IsKeyInUse(dest)) {
            message = "Destination key cannot be overlaid -- in use";
            order = DESTINATION_FIRST;
        } else {
            message = "";
            if (TrackKeys[dest]) {
                pending = TrackKeys[dest];
                answer[0] = 'N';
                order = ANSWER_ONLY;
                continue;
            }
            CopyToEmpty(*TrackKeys[from], dest, destination[0]);
            break;
        }
        Beep();
    }
    CurrentMouseArea = previousArea;
}
