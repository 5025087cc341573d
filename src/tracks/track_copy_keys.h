// What a key does on the Track Section Copy Menu, apart from the screen:
// the form's letters, the fields it offers next, what it says and the copy
// it asks for. The menu's loop reads the keys and does the copies.
#pragma once
#include <string>

struct TrackDef;

// The fields the next round edits.
enum class CopyFields { NORMAL, DESTINATION_FIRST, DESTINATION_ONLY, ANSWER_ONLY };

struct TrackCopyState {
    // The fields' buffers, each one letter; the letters show as texts too.
    char source[2] = " ", destination[2] = " ", answer[2] = " ";
    CopyFields order = CopyFields::NORMAL;
    TrackDef* pending = nullptr;  // the defined destination awaiting the answer
    bool partial = false;         // the next round redraws only what changed
    std::string message;
};

enum class CopyAction {
    STAY,           // the form again
    BEEP,           // the form again after a beep: the message says why
    HELP,           // the help, then the form again
    LEAVE,          // the form closes, nothing copied
    COPY_TO_EMPTY,  // the source goes into the empty destination's slot
    COPY_OVER,      // the source is copied over `pending`
};

// The key that ended the form's fields (Enter, Esc, F1 as 1 or whole, -1
// when the form did not fit).
CopyAction TrackCopyKey(TrackCopyState& s, int key);
