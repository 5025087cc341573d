// What a key does on the Track Section Edit form, apart from the screen:
// the type and measurement texts, their checks, the working values and the
// message. The form's loop reads the keys, shows help and the calculator.
#pragma once
#include <string>

#include "tracks/measure_text.h"

struct TrackDef;

struct TrackEditState {
    char key;
    bool inUse;
    int type;  // 0 to 6, or a damaged stored type above 6
    int previousType;
    char typeText[2];
    char firstText[MEASURE_WIDTH + 1];
    char secondText[MEASURE_WIDTH + 1];
    char arcText[MEASURE_WIDTH + 1];
    int first;  // -1 until a new key has been through one round
    int second;
    int arc;
    std::string message;
    bool partial;  // the next round redraws only the message
};

// The form for a key as its definition shows it; a key without one (new,
// or in use where a damaged file left none) shows type 0.
TrackEditState OpeningTrackEdit(char key, bool inUse, const TrackDef* def);

enum class EditAction {
    STAY,        // the form again
    BEEP,        // the form again after a beep: the message says why
    HELP,        // the type's help, then the form again
    CALCULATOR,  // the geometry calculator, then the form in full
    LEAVE,       // the edit ends; what it holds is stored
    DROP,        // the edit ends and leaves nothing behind
};

// The key that ended the form (Enter, Esc, F1-F3 as 1-3 or whole, -1 when
// the form did not fit). quitting: the program is answering every question
// with Esc, so an Esc on values the form cannot take drops them.
EditAction TrackEditKey(TrackEditState& f, int key, bool quitting);
