#include <new>

#include "state/track_def.h"

TrackDef* TrackKeys[TRACK_KEY_COUNT + 1];
bool DefinitionsChanged = false;
int16_t KeysNotOverlaid = 0;

void ClearTrackKeys() {
    for (TrackDef*& slot : TrackKeys) {
        FreeTrackDef(slot);
        slot = nullptr;
    }
    DefinitionsChanged = false;
}

int KeyToIndex(int key) {
    if (key >= 'A' && key <= 'Z') return key - 'A';
    if (key >= 'a' && key <= 'z') return key - 'a' + 26;
    return -1;
}

char IndexToKey(int slot) { return char(slot < 26 ? 'A' + slot : 'a' + slot - 26); }

TrackDef* NewTrackDef(char key, uint8_t type, int16_t value1, int16_t value2) {
    return new (std::nothrow) TrackDef{key, type, value1, value2, nullptr};
}

void FreeTrackDef(TrackDef* def) {
    if (!def) return;
    delete def->ext;
    delete def;
}
