#include "tracks/track_edit_keys.h"

#include <cstdio>
#include <cstring>

#include "state/track_def.h"
#include "ui/keys.h"

namespace {

void SetTypeText(TrackEditState& f) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%u", unsigned(f.type));
    f.typeText[0] = buf[0];
}

void Reset(TrackEditState& f) {
    f.type = 0;
    f.first = f.second = f.arc = 0;
    f.typeText[0] = '0';
    std::memcpy(f.firstText, " 0.00", MEASURE_WIDTH);
    std::memcpy(f.secondText, " 0.00", MEASURE_WIDTH);
    std::memcpy(f.arcText, "  0.0", MEASURE_WIDTH);
}

// The type digit; false (with the message) when it is not 0 to 6.
bool ValidateType(TrackEditState& f) {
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
bool ValidateValues(TrackEditState& f) {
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

}  // namespace

TrackEditState OpeningTrackEdit(char key, bool inUse, const TrackDef* def) {
    TrackEditState f{};
    f.key = key;
    f.inUse = inUse;
    f.first = !inUse && !def ? -1 : 0;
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
    return f;
}

EditAction TrackEditKey(TrackEditState& f, int key, bool quitting) {
    f.message = " ";
    f.partial = true;
    if (f.inUse) return EditAction::LEAVE;    // any key returns
    if (key == -1) return EditAction::LEAVE;  // the form cannot be shown: leave as with Esc
    if (key == 1 || key == KEY_F1) return EditAction::HELP;
    if (key == 3 || key == KEY_F3) Reset(f);
    bool valid = f.type == 0 ? ValidateType(f) : f.type > 6 || ValidateValues(f);
    // The program is quitting: what the form cannot take is dropped with
    // the rest of its working values.
    if (!valid && IsEsc(key) && quitting) return EditAction::DROP;
    if (!valid) return EditAction::BEEP;
    if (f.type != f.previousType) {
        f.partial = false;
        f.previousType = f.type;
    }
    if (IsEsc(key)) return EditAction::LEAVE;
    if (f.first == -1) f.first = 0;
    if (key == 2 || key == KEY_F2) {
        f.partial = false;
        return EditAction::CALCULATOR;
    }
    return EditAction::STAY;
}
