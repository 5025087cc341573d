#include "tracks/track_records.h"

#include <cstring>
#include <string>
#include <unistd.h>

#include "state/key_in_use.h"
#include "state/track_def.h"
#include "ui/error_box.h"

namespace {

// Whole degrees to tenths; the product of a damaged value wraps as the
// 16-bit field does.
int16_t TimesTen(int16_t v) { return int16_t(uint16_t(v) * 10u); }

void AppendRecord(std::string& image, const char* name, const TrackDef& d, int16_t more) {
    TrackRecord r{};
    std::memcpy(r.name, name, sizeof r.name);
    r.key = uint8_t(d.key);
    r.type = d.type;
    r.value1 = d.value1;
    r.value2 = d.value2;
    r.more = more;
    uint8_t bytes[TRACK_RECORD_SIZE];
    EncodeTrackRecord(r, bytes);
    image.append(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

const char NO_MEMORY[] = "Not enough memory to load track definitions";

}  // namespace

bool ArcsInWholeDegrees(int versionMajor, int versionMinor) { return versionMajor == 2 && versionMinor < 2; }

TrackDef DefinitionOfRecords(const TrackRecord& track, const TrackRecord* other, bool degrees,
                             TrackDef* ext) {
    TrackDef def = {char(track.key), track.type, track.value1, track.value2, nullptr};
    if (degrees && track.type != TRACK_STRUCTURE) def.value2 = TimesTen(def.value2);
    if (other) {
        // The extension carries the owner's key, whatever its record says.
        *ext = {char(track.key), other->type, other->value1, other->value2, nullptr};
        if (degrees) ext->value2 = TimesTen(ext->value2);
        def.ext = ext;
    }
    return def;
}

DroppedKeys ZeroSizeKeysDropped;

void ReadTrackDefinitions(std::FILE* f, int* status, int versionMajor, int versionMinor,
                          LayoutDocument& doc) {
    bool degrees = ArcsInWholeDegrees(versionMajor, versionMinor);
    LayoutFields fields = LayoutFieldsOf(doc);
    fields.versionMajor = 2;
    fields.versionMinor = 2;
    SetLayoutFields(doc, fields);
    doc.keysNotOverlaid = 0;
    ZeroSizeKeysDropped = {};

    uint8_t record[TRACK_RECORD_SIZE];
    int got = int(std::fread(record, sizeof record, 1, f));
    *status = got;
    // A record that was not delivered is never looked at: after a read
    // error the buffer still holds the last one.
    while (got == 1 && RecordNamed(record, "TRACK")) {
        TrackRecord r, o;
        DecodeTrackRecord(record, r);
        got = int(std::fread(record, sizeof record, 1, f));
        *status = got;
        bool hasOther = got == 1 && RecordNamed(record, "OTHER");
        if (hasOther) {
            DecodeTrackRecord(record, o);
            got = int(std::fread(record, sizeof record, 1, f));
            *status = got;
        }
        TrackDef ext;
        const TrackDef read = DefinitionOfRecords(r, hasOther ? &o : nullptr, degrees, &ext);

        int slot = KeyToIndex(r.key);
        if (slot < 0) continue;  // no slot for it
        if (const char* zero = ZeroSizeMeasurement(read)) {
            DroppedKeys& dropped = ZeroSizeKeysDropped;
            if (dropped.keys.empty()) dropped.measurement = zero;
            if (dropped.keys.find(read.key) == std::string::npos) dropped.keys += read.key;
            continue;
        }
        if (doc.trackKeys[slot] && IsKeyInUse(doc, slot)) {
            doc.keysNotOverlaid++;
            continue;
        }
        TrackDef* def = NewTrackDef(read.key, read.type, read.value1, read.value2);
        if (def && hasOther) {
            def->ext = NewTrackDef(ext.key, ext.type, ext.value1, ext.value2);
            if (!def->ext) {
                FreeTrackDef(def);
                def = nullptr;
            }
        }
        if (!def) {
            ShowError(NO_MEMORY);
            *status = -1;
            return;
        }
        FreeTrackDef(doc.trackKeys[slot]);
        doc.trackKeys[slot] = def;
    }
    if (got == 1) *status = -2;  // a record in hand that is not "TRACK"
}

void AppendTrackDefinitions(std::string& image) {
    for (int slot = 0; slot < TRACK_KEY_COUNT; slot++) {
        const TrackDef* d = TrackKeys[slot];
        if (!d) continue;
        AppendRecord(image, "TRACK", *d, d->ext ? 1 : 0);
        if (d->ext) AppendRecord(image, "OTHER", *d->ext, 0);
    }
}

bool WriteTrackDefinitions(std::FILE* f) {
    std::string image;
    AppendTrackDefinitions(image);
    bool ok = std::fwrite(image.data(), 1, image.size(), f) == image.size();
    long end = std::ftell(f);
    ok &= std::fflush(f) == 0;
    ok &= end >= 0 && ftruncate(fileno(f), end) == 0;
    return ok;
}
