#include "tracks/track_def.h"

TrackDef* TrackKeys[TRACK_KEY_COUNT + 1];
bool DefinitionsChanged = false;
int16_t KeysNotOverlaid = 0;

void ClearTrackKeys() {
    for (TrackDef*& slot : TrackKeys) {
        if (slot) {
            delete slot->ext;
            delete slot;
        }
        slot = nullptr;
    }
    DefinitionsChanged = false;
}
