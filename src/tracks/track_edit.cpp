#include "tracks/track_edit.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/host.h"
#include "state/colour_set.h"
#include "state/layout_edits.h"
#include "state/settings.h"
#include "state/track_def.h"
#include "tracks/geometry_calc.h"
#include "tracks/measure_text.h"
#include "tracks/piece_screens.h"
#include "tracks/track_edit_keys.h"
#include "tracks/zero_size_text.h"
#include "ui/error_box.h"
#include "ui/help.h"
#include "ui/keyboard.h"
#include "ui/menu.h"
#include "ui/mouse_ops.h"

namespace {

const char NO_MEMORY[] = "Not enough memory to edit track section";

// What a measurement row shows and which text it edits.
enum Buffer { FIRST, SECOND, ARC };
struct Row {
    const char* label;
    const char* explanation;
    Buffer buffer;
};
struct TypeLayout {
    const char* name;
    const char* help;
    int rows;
    Row row[3];
};

const TypeLayout LAYOUTS[7] = {
    {"", "General Track Edit", 0, {}},
    {"Straight", "Edit Straight", 1, {{"Length:", "(length of track section)", FIRST}}},
    {"Curve", "Edit Curve", 2, {{"Radius:", "(radius of curve)", FIRST}, {"Arc:", "(degrees of bend)", ARC}}},
    {"Switch",
     "Edit Switch",
     3,
     {{"Length:", "(length of straight part)", SECOND},
      {"Radius:", "(radius of curved turnout)", FIRST},
      {"Arc:", "(turnout bend in degrees)", ARC}}},
    {"Crossover",
     "Edit Crossover",
     3,
     {{"Length:", "(length of main straight part)", FIRST},
      {"Length:", "(length of other straight part)", SECOND},
      {"Arc:", "(degrees of separation)", ARC}}},
    {"Structure",
     "Edit Structure",
     2,
     {{"Length:", "(length of one side)", FIRST}, {"Length:", "(length of other side)", SECOND}}},
    {"Uncouple", "Edit Uncouple", 1, {{"Length:", "(length of track section)", FIRST}}},
};

const char TYPE_LIST[] = "1-Straight, 2-Curve, 3-Switch, 4-Crossover, 5-Structure\n\r 6-Uncouple/accessory";

// The screen's side of the form: its texts and fields over the state's
// buffers.
struct Form {
    char keyText[2];
    char hint1[48], hint2[48];
    char shown[3][MEASURE_WIDTH + 1];  // values as plain texts when in use

    MenuText texts[20];
    int textCount;
    MenuField fields[3];
    MenuDescriptor box;
};

char* BufferOf(TrackEditState& f, Buffer b) {
    return b == FIRST ? f.firstText : b == SECOND ? f.secondText : f.arcText;
}

// The texts of a form are written into its table in drawing order.
MenuText* AddText(Form& f, int col, int row, uint8_t attr, const char* text) {
    MenuText& t = f.texts[f.textCount++];
    t = {int16_t(col), int16_t(row), attr, text};
    return &t;
}

void Hint(char* out, size_t size, const char* format, unsigned v) {
    std::snprintf(out, size, format, v / 100, v % 100);
}

void BuildHints(const TrackEditState& f, Form& scr) {
    scr.hint1[0] = scr.hint2[0] = '\0';
    const GeometryResults& r = CalculatorResults;
    switch (f.type) {
    case TRACK_STRAIGHT:
    case TRACK_UNCOUPLE:
        if (r.S) Hint(scr.hint1, sizeof scr.hint1, "(Computed length: %2u.%02u)", r.S);
        break;
    case TRACK_CURVE:
        if (r.R) Hint(scr.hint1, sizeof scr.hint1, "(Computed radius: %2u.%02u)", r.R);
        break;
    case TRACK_SWITCH:
        if (r.S) {
            Hint(scr.hint1, sizeof scr.hint1, "(Computed length: %2u.%02u)", r.S);
            Hint(scr.hint2, sizeof scr.hint2, "(Computed radius: %2u.%02u)", r.R);
        }
        break;
    case TRACK_CROSSOVER:
        if (r.M) {
            Hint(scr.hint1, sizeof scr.hint1, "(Computed length, arc=45: %2u.%02u)", r.N);
            Hint(scr.hint2, sizeof scr.hint2, "(Computed length, arc=90: %2u.%02u)", r.M);
        }
        break;
    }
}

// The texts and fields of the current type. Returns the message text so
// that a partial redisplay can mark it.
MenuText* BuildForm(TrackEditState& f, Form& scr) {
    const ColourSet& c = Colours;
    scr.textCount = 0;
    MenuText* message = AddText(scr, 1, 1, c.attrPanelMessage, f.message.c_str());
    AddText(scr, 2, 2, c.attrPanelText, "For track key: ");
    AddText(scr, 17, 2, c.attrPanelMessage, scr.keyText);
    AddText(scr, 2, 3, c.attrPanelText, "Type: ");

    bool valid = f.type <= 6;
    const TypeLayout* layout = valid ? &LAYOUTS[f.type] : nullptr;
    if (valid) {
        if (f.type > 0) AddText(scr, 8, 3, c.attrPanelMessage, layout->name);
        else AddText(scr, 2, 4, c.attrPanelText, TYPE_LIST);
        if (!f.inUse) {
            BuildHints(f, scr);
            if (scr.hint1[0]) AddText(scr, 27, 2, c.attrPanelText, scr.hint1);
            if (scr.hint2[0]) AddText(scr, 27, 3, c.attrPanelText, scr.hint2);
        }
        for (int i = 0; i < layout->rows; i++) {
            const Row& row = layout->row[i];
            AddText(scr, 2, 5 + i, c.attrPanelText, row.label);
            AddText(scr, 17, 5 + i, c.attrPanelText, row.explanation);
            if (f.inUse) {
                std::memcpy(scr.shown[i], BufferOf(f, row.buffer), MEASURE_WIDTH);
                scr.shown[i][MEASURE_WIDTH] = '\0';
                AddText(scr, 9, 5 + i, c.attrPanelText, scr.shown[i]);
            }
        }
    }
    if (f.inUse) {
        AddText(scr, 2, 8, c.attrPanelMessage, "                This key is in use on the layout.");
        AddText(scr, 2, 9, c.attrPanelFrame, "       Press any key to return to the Track Definition Menu.");
    } else {
        AddText(scr, 2, 8, c.attrPanelFrame, "ENTER - Validate input  TAB - Next field  ESC - Previous menu");
        AddText(scr, 2, 9, c.attrPanelFrame, "F1 - Help  F2 - Geometry Calculator  F3 - Reset type");
    }

    size_t n = 0;
    if (!f.inUse && valid) {
        if (f.type == 0) {
            scr.fields[n++] = {8, 3, 1, 1, c.attrPanelField, f.typeText};
        } else {
            for (int i = 0; i < layout->rows; i++)
                scr.fields[n++] = {9, int16_t(5 + i),   MEASURE_WIDTH,
                                   1, c.attrPanelField, BufferOf(f, layout->row[i].buffer)};
        }
    }
    LinkMenu(scr.box, std::span(scr.texts).first(size_t(scr.textCount)), std::span(scr.fields).first(n));
    scr.box.frameAttr = c.attrPanelFrame;
    return message;
}

// The records a store may need, had before the form opens so that storing
// cannot fail; the key table holds none of them until the store, so that a
// half-made key (type 0, or a measurement record a straight does not have)
// is never seen by a save or a quit meanwhile.
struct Spare {
    TrackDef* def = nullptr;  // for a key not yet defined
    TrackDef* ext = nullptr;  // for a definition without its third measurement
    void Free() {
        FreeTrackDef(def);
        FreeTrackDef(ext);
        def = ext = nullptr;
    }
};

// The working values go into the slot's record; the slot is emptied when
// the edit ends without a valid type. Values that make no track piece are
// not stored: the key stays as it was, and the text says why.
std::string Store(const TrackEditState& f, int slot, Spare& spare) {
    TrackDef* def = TrackKeys[slot];
    bool existed = def != nullptr;
    int type = f.first == -1 ? 0 : f.type;  // a new key left at once
    bool kept = type >= TRACK_STRAIGHT && type <= TRACK_UNCOUPLE;
    if (!kept) {
        if (existed) DeleteDefinition(slot);
        spare.Free();
        return "";
    }

    int16_t value1 = int16_t(f.first), value2 = 0, extValue = 0;
    switch (type) {
    case TRACK_CURVE: value2 = int16_t(f.arc); break;
    case TRACK_SWITCH:
    case TRACK_CROSSOVER: value2 = int16_t(f.arc), extValue = int16_t(f.second); break;
    case TRACK_STRUCTURE: value2 = int16_t(f.second); break;
    }
    bool measured = type == TRACK_SWITCH || type == TRACK_CROSSOVER;
    TrackDef third = {f.key, uint8_t(type), extValue, 0, nullptr};
    const TrackDef made = {f.key, uint8_t(type), value1, value2, measured ? &third : nullptr};
    if (const char* zero = ZeroSizeMeasurement(made)) {
        spare.Free();
        return NotATrackPieceText(f.key, zero, "stored");
    }
    bool changed = !existed || def->type != type || def->value1 != value1 || def->value2 != value2
                   || (measured && (def->ext ? def->ext->value1 : 0) != extValue);
    if (!existed) {
        def = spare.def;
        spare.def = nullptr;
    }
    def->type = uint8_t(type);
    def->value1 = value1;
    def->value2 = value2;
    if (measured) {
        if (!def->ext) {
            def->ext = spare.ext;
            spare.ext = nullptr;
        }
        def->ext->type = uint8_t(type);
        def->ext->value1 = extValue;
    } else {
        FreeTrackDef(def->ext);
        def->ext = nullptr;
    }
    spare.Free();
    if (!existed) PutDefinition(slot, def);
    else if (changed) DefinitionEdited();
    return "";
}

}  // namespace

std::string EditTrackSection(int keyAndInUse) {
    char key = char(keyAndInUse & EDIT_KEY_MASK);
    bool inUse = (keyAndInUse & EDIT_KEY_IN_USE) != 0;
    int slot = KeyToIndex(key);
    if (slot < 0) return "";

    MouseArea* previousArea = CurrentMouseArea;
    CurrentMouseArea = nullptr;

    const TrackDef* def = TrackKeys[slot];
    Spare spare;
    if (!inUse) {
        if (!def) spare.def = NewTrackDef(key, 0, 0, 0);
        if (!def || !def->ext) spare.ext = NewTrackDef(key, 0, 0, 0);
        if ((!def && !spare.def) || (!(def && def->ext) && !spare.ext)) {
            spare.Free();
            ShowError(NO_MEMORY);
            CurrentMouseArea = previousArea;
            return "";
        }
    }
    TrackEditState f = OpeningTrackEdit(key, inUse, def);
    Form scr{};
    scr.keyText[0] = key;
    scr.box = {5, 2, 70, 11, 3, " Track Section Edit Menu ", 0};
    bool keep = true;  // false: the edit leaves nothing behind
    for (bool done = false; !done;) {
        if (f.type > 6) {
            f.message = "Invalid input value";
            Beep();
        }
        MenuText* message = BuildForm(f, scr);
        if (f.partial) {
            MarkForRefresh(scr.box);
            MarkForRefresh(*message);
        }
        switch (TrackEditKey(f, RunMenu(&scr.box), pc::host::AnsweringWithEsc())) {
        case EditAction::STAY: break;
        case EditAction::BEEP: Beep(); break;
        case EditAction::HELP: ShowHelp(f.type <= 6 ? LAYOUTS[f.type].help : LAYOUTS[0].help); break;
        case EditAction::CALCULATOR:
            if (DefinitionScreens.geometryCalculator) DefinitionScreens.geometryCalculator();
            break;
        case EditAction::LEAVE: done = true; break;
        case EditAction::DROP: keep = false, done = true; break;
        }
    }

    std::string refused;
    if (!inUse && keep) refused = Store(f, slot, spare);
    spare.Free();
    CurrentMouseArea = previousArea;
    return refused;
}
