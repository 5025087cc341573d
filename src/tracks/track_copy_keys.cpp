#include "tracks/track_copy_keys.h"

#include "state/key_in_use.h"
#include "state/track_def.h"
#include "tracks/zero_size_text.h"
#include "ui/keys.h"

namespace {

bool IsLetter(char c) { return KeyToIndex(c) >= 0; }

// The answer to the overlay question: only a yes copies.
CopyAction Answer(TrackCopyState& s) {
    char reply = s.answer[0];
    if (reply >= 'a' && reply <= 'z') reply = char(reply - 'a' + 'A');
    s.order = CopyFields::NORMAL;
    if (reply != 'Y') {
        s.pending = nullptr;
        s.message = "Copy cancelled. Re-enter key(s)";
        s.partial = false;
        return CopyAction::STAY;
    }
    const TrackDef* src = TrackKeys[KeyToIndex(s.source[0])];
    if (!src || src == s.pending) {
        s.pending = nullptr;
        return CopyAction::LEAVE;
    }
    return CopyAction::COPY_OVER;
}

}  // namespace

CopyAction TrackCopyKey(TrackCopyState& s, int key) {
    s.partial = true;
    if (key == 1 || key == KEY_F1) return CopyAction::HELP;
    if (key == KEY_ESC || key == -1) return CopyAction::LEAVE;
    if (s.order != CopyFields::ANSWER_ONLY) s.order = CopyFields::NORMAL;
    if (s.pending) return Answer(s);

    int from = KeyToIndex(s.source[0]);
    int dest = KeyToIndex(s.destination[0]);
    if (!IsLetter(s.source[0])) {
        s.message = "Not a valid key";
    } else if (!IsLetter(s.destination[0])) {
        s.message = "Not a valid key";
        s.order = CopyFields::DESTINATION_ONLY;
    } else if (dest == from) {
        s.message = "Cannot copy key to itself";
        s.order = CopyFields::DESTINATION_FIRST;
    } else if (!TrackKeys[from]) {
        s.message = "Source key is not defined";
    } else if (const char* zero = ZeroSizeMeasurement(*TrackKeys[from])) {
        // No form makes such a key; none is copied either.
        s.message = NotATrackPieceText(s.source[0], zero, "copied");
    } else if (IsKeyInUse(dest)) {
        s.message = "Destination key cannot be overlaid -- in use";
        s.order = CopyFields::DESTINATION_FIRST;
    } else {
        s.message = "";
        if (!TrackKeys[dest]) return CopyAction::COPY_TO_EMPTY;
        s.pending = TrackKeys[dest];
        s.answer[0] = 'N';
        s.order = CopyFields::ANSWER_ONLY;
        return CopyAction::STAY;
    }
    return CopyAction::BEEP;
}
