#include "tracks/track_edit.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/host.h"
#include "state/colour_set.h"
#include "state/layout_changed.h"
#include "state/settings.h"
#include "state/track_def.h"
#include "tracks/geometry_calc.h"
#include "tracks/measure_text.h"
#include "tracks/piece_screens.h"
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
    {"Curve", "Edit Curve", 2,
     {{"Radius:", "(radius of curve)", FIRST}, {"Arc:", "(degrees of bend)", ARC}}},
    {"Switch", "Edit Switch", 3,
     {{"Length:", "(length of straight part)", SECOND},
      {"Radius:", "(radius of curved turnout)", FIRST},
      {"Arc:", "(turnout bend in degrees)", ARC}}},
    {"Crossover", "Edit Crossover", 3,
     {{"Length:", "(length of main straight part)", FIRST},
      {"Length:", "(length of other straight part)", SECOND},
      {"Arc:", "(degrees of separation)", ARC}}},
    {"Structure", "Edit Structure", 2,
     {{"Length:", "(length of one side)", FIRST}, {"Length:", "(length of other side)", SECOND}}},
    {"Uncouple", "Edit Uncouple", 1, {{"Length:", "(length of track section)", FIRST}}},
};

const char TYPE_LIST[] =
    "1-Straight, 2-Curve, 3-Switch, 4-Crossover, 5-Structure\n\r 6-Uncouple/accessory";

struct Form {
    char key;
    bool inUse;
    int type;           // 0 to 6, or a damaged stored type above 6
    int previousType;
    char typeText[2];
    char firstText[MEASURE_WIDTH + 1];
    char secondText[MEASURE_WIDTH + 1];
    char arcText[MEASURE_WIDTH + 1];
    int first;          // -1 until a new key has been through one round
    int second;
    int arc;
    std::string message;
    char keyText[2];
    char hint1[48], hint2[48];
    char shown[3][MEASURE_WIDTH + 1];   // values as plain texts when in use

    MenuText texts[20];
    int textCount;
    MenuField fields[3];
    MenuDescriptor box;
};

char* BufferOf(Form& f, Buffer b) {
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

void BuildHints(Form& f) {
    f.hint1[0] = f.hint2[0] = '\0';
    const GeometryResults& r = CalculatorResults;
    switch (f.type) {
    case TRACK_STRAIGHT:
    case TRACK_UNCOUPLE:
        if (r.S) Hint(f.hint1, sizeof f.hint1, "(Computed length: %2u.%02u)", r.S);
        break;
    case TRACK_CURVE:
        if (r.R) Hint(f.hint1, sizeof f.hint1, "(Computed radius: %2u.%02u)", r.R);
        break;
    case TRACK_SWITCH:
        if (r.S) {
            Hint(f.hint1, sizeof f.hint1, "(Computed length: %2u.%02u)", r.S);
            Hint(f.hint2, sizeof f.hint2, "(Computed radius: %2u.%02u)", r.R);
        }
        break;
    case TRACK_CROSSOVER:
        if (r.M) {
            Hint(f.hint1, sizeof f.hint1, "(Computed length, arc=45: %2u.%02u)", r.N);
            Hint(f.hint2, sizeof f.hint2, "(Computed length, arc=90: %2u.%02u)", r.M);
        }
        break;
    }
}

// The texts and fields of the current type. Returns the message text so
// that a partial redisplay can mark it.
MenuText* BuildForm(Form& f) {
    const ColourSet& c = Colours;
    f.textCount = 0;
    MenuText* message = AddText(f, 1, 1, c.attrPanelMessage, f.message.c_str());
    AddText(f, 2, 2, c.attrPanelText, "For track key: ");
    AddText(f, 17, 2, c.attrPanelMessage, f.keyText);
    AddText(f, 2, 3, c.attrPanelText, "Type: ");

    bool valid = f.type <= 6;
    const TypeLayout* layout = valid ? &LAYOUTS[f.type] : nullptr;
    if (valid) {
        if (f.type > 0) AddText(f, 8, 3, c.attrPanelMessage, layout->name);
        else AddText(f, 2, 4, c.attrPanelText, TYPE_LIST);
        if (!f.inUse) {
            BuildHints(f);
            if (f.hint1[0]) AddText(f, 27, 2, c.attrPanelText, f.hint1);
            if (f.hint2[0]) AddText(f, 27, 3, c.attrPanelText, f.hint2);
        }
        for (int i = 0; i < layout->rows; i++) {
            const Row& row = layout->row[i];
            AddText(f, 2, 5 + i, c.attrPanelText, row.label);
            AddText(f, 17, 5 + i, c.attrPanelText, row.explanation);
            if (f.inUse) {
                std::memcpy(f.shown[i], BufferOf(f, row.buffer), MEASURE_WIDTH);
                f.shown[i][MEASURE_WIDTH] = '\0';
                AddText(f, 9, 5 + i, c.attrPanelText, f.shown[i]);
            }
        }
    }
    if (f.inUse) {
        AddText(f, 2, 8, c.attrPanelMessage, "                This key is in use on the layout.");
        AddText(f, 2, 9, c.attrPanelFrame,
                "       Press any key to return to the Track Definition Menu.");
    } else {
        AddText(f, 2, 8, c.attrPanelFrame,
                "ENTER - Validate input  TAB - Next field  ESC - Previous menu");
        AddText(f, 2, 9, c.attrPanelFrame, "F1 - Help  F2 - Geometry Calculator  F3 - Reset type");
    }

    size_t n = 0;
    if (!f.inUse && valid) {
        if (f.type == 0) {
            f.fields[n++] = {8, 3, 1, 1, c.attrPanelField, f.typeText};
        } else {
            for (int i = 0; i < layout->rows; i++)
                f.fields[n++] = {9, int16_t(5 + i), MEASURE_WIDTH, 1, c.attrPanelField,
                                 BufferOf(f, layout->row[i].buffer)};
        }
    }
    LinkMenu(f.box, std::span(f.texts).first(size_t(f.textCount)), std::span(f.fields).first(n));
    f.box.frameAttr = c.attrPanelFrame;
    return message;
}

void SetTypeText(Form& f) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%u", unsigned(f.type));
    f.typeText[0] = buf[0];
}

void Reset(Form& f) {
    f.type = 0;
    f.first = f.second = f.arc = 0;
    f.typeText[0] = '0';
    std::memcpy(f.firstText, " 0.00", MEASURE_WIDTH);
    std::memcpy(f.secondText, " 0.00", MEASURE_WIDTH);
    std::memcpy(f.arcText, "  0.0", MEASURE_WIDTH);
}

// The type digit; false (with the message) when it is not 0 to 6.
bool ValidateType(Form& f) {
    unsigned n;
    char text[2] = {f.typeText[0], '\0'};
    if (std::sscanf(text, "%u", &n) != 1 || n > 6) {
        f.message = "Invalid track section type";
        return false;
    }
    f.type = int(n);
    return true;
}

// All three texts, whatever the type; false (with the message) at the first
// that is refused.
bool ValidateValues(Form& f) {
    bool curved = f.type == TRACK_CURVE || f.type == TRACK_SWITCH;
    MeasureReading first = ReadLengthText(f.firstText, MEASURE_WIDTH);
    if (!LengthValid(first)) {
        f.message = curved ? "Invalid Radius value" : "Invalid Length value";
        return false;
    }
    f.first = LengthValue(first);
    FormatLength(f.firstText, MEASURE_WIDTH, int16_t(f.first));

    MeasureReading second = ReadLengthText(f.secondText, MEASURE_WIDTH);
    if (!LengthValid(second)) {
        f.message = f.type == TRACK_SWITCH ? "Invalid Length value" : "Invalid 2nd Length value";
        return false;
    }
    f.second = LengthValue(second);
    FormatLength(f.secondText, MEASURE_WIDTH, int16_t(f.second));

    MeasureReading arc = ReadArcText(f.arcText, MEASURE_WIDTH);
    bool blank = std::string(f.arcText, MEASURE_WIDTH) == "     ";
    // A rewritten text must fit its field; one that does not stays as typed.
    if (!blank && arc.count >= 1 && arc.fraction <= 9 && arc.whole <= 999)
        FormatArc(f.arcText, MEASURE_WIDTH, int16_t(ArcValue(arc)));
    bool tested = f.type == TRACK_CURVE || f.type == TRACK_SWITCH || f.type == TRACK_CROSSOVER;
    if (tested && !ArcValid(arc)) {
        f.message = "Invalid Arc value";
        return false;
    }
    f.arc = int(ArcValue(arc) > MAX_TRACK_ARC ? 0 : ArcValue(arc));
    return true;
}

bool IsEsc(int key) { return key == KEY_ESC || key == CHAR_ESC; }

// The records a store may need, had before the form opens so that storing
// cannot fail; the key table holds none of them until the store, so that a
// half-made key (type 0, or a measurement record a straight does not have)
// is never seen by a save or a quit meanwhile.
struct Spare {
    TrackDef* def = nullptr;   // for a key not yet defined
    TrackDef* ext = nullptr;   // for a definition without its third measurement
    void Free() {
        FreeTrackDef(def);
        FreeTrackDef(ext);
        def = ext = nullptr;
    }
};

// The working values go into the slot's record; the slot is emptied when
// the edit ends without a valid type. Values that make no track piece are
// not stored: the key stays as it was, and the text says why.
std::string Store(Form& f, int slot, Spare& spare) {
    TrackDef* def = TrackKeys[slot];
    bool existed = def != nullptr;
    int type = f.first == -1 ? 0 : f.type;  // a new key left at once
    bool kept = type >= TRACK_STRAIGHT && type <= TRACK_UNCOUPLE;
    if (!kept) {
        if (existed) {
            FreeTrackDef(def);
            TrackKeys[slot] = nullptr;
            DefinitionsChanged = true;
            MarkLayoutChanged();
        }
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
    bool changed = !existed || def->type != type || def->value1 != value1 || def->value2 != value2 ||
                   (measured && (def->ext ? def->ext->value1 : 0) != extValue);
    if (!existed) {
        def = spare.def;
        spare.def = nullptr;
        TrackKeys[slot] = def;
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
    if (changed) {
        DefinitionsChanged = true;
        MarkLayoutChanged();
    }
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

    Form f{};
    f.key = key;
    f.inUse = inUse;
    f.keyText[0] = key;
    f.first = 0;

    const TrackDef* def = TrackKeys[slot];
    Spare spare;
    if (!inUse) {
        if (!def) {
            spare.def = NewTrackDef(key, 0, 0, 0);
            f.first = -1;
        }
        if (!def || !def->ext) spare.ext = NewTrackDef(key, 0, 0, 0);
        if ((!def && !spare.def) || (!(def && def->ext) && !spare.ext)) {
            spare.Free();
            ShowError(NO_MEMORY);
            CurrentMouseArea = previousArea;
            return "";
        }
    }
    // A key in use may have no record at all when a damaged file left it so.
    TrackDef none = {key, 0, 0, 0, nullptr};
    const TrackDef& shown = def ? *def : none;
    int16_t extValue = shown.ext ? shown.ext->value1 : 0;
    FormatLength(f.firstText, MEASURE_WIDTH, shown.value1);
    if (shown.type == TRACK_STRUCTURE) {
        FormatLength(f.secondText, MEASURE_WIDTH, shown.value2);
        std::memcpy(f.arcText, "  0.0", MEASURE_WIDTH);
    } else {
        FormatArc(f.arcText, MEASURE_WIDTH, shown.value2);
        FormatLength(f.secondText, MEASURE_WIDTH, extValue);
    }
    f.type = shown.type;
    f.previousType = f.type;
    SetTypeText(f);
    f.message = " ";

    f.box = {5, 2, 70, 11, 3, " Track Section Edit Menu ", 0, nullptr, nullptr};
    bool partial = false;
    bool keep = true;   // false: the edit leaves nothing behind
    for (;;) {
        if (f.type > 6) {
            f.message = "Invalid input value";
            Beep();
        }
        MenuText* message = BuildForm(f);
        if (partial) {
            MarkForRefresh(f.box);
            MarkForRefresh(*message);
        }
        int result = RunMenu(&f.box);
        f.message = " ";
        partial = true;
        if (inUse) break;
        if (result == -1) break;  // the form cannot be shown: leave as with Esc
        if (result == 1 || result == KEY_F1) {
            ShowHelp(f.type <= 6 ? LAYOUTS[f.type].help : LAYOUTS[0].help);
            continue;
        }
        if (result == 3 || result == KEY_F3) Reset(f);
        bool valid = f.type == 0 ? ValidateType(f) : f.type > 6 || ValidateValues(f);
        if (!valid && IsEsc(result) && pc::host::AnsweringWithEsc()) {
            // The program is quitting: what the form cannot take is dropped
            // with the rest of its working values.
            keep = false;
            break;
        }
        if (!valid) {
            Beep();
            continue;
        }
        if (f.type != f.previousType) {
            partial = false;
            f.previousType = f.type;
        }
        if (IsEsc(result)) break;
        if (f.first == -1) f.first = 0;
        if (result == 2 || result == KEY_F2) {
            if (DefinitionScreens.geometryCalculator) DefinitionScreens.geometryCalculator();
            partial = false;
        }
    }

    std::string refused;
    if (!inUse && keep) refused = Store(f, slot, spare);
    spare.Free();
    CurrentMouseArea = previousArea;
    return refused;
}
