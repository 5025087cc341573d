#include "tracks/track_records.h"

#include <cstring>
#include <string>
#include <unistd.h>

#include "state/byte_codec.h"
#include "state/key_in_use.h"
#include "state/settings.h"
#include "state/track_def.h"
#include "ui/error_box.h"

namespace {

bool Named(const uint8_t* record, const char* name) {
    return std::memcmp(record, name, 6) == 0;  // "TRACK\0" / "OTHER\0"
}

// Whole degrees to tenths; the product of a damaged value wraps as the
// 16-bit field does.
int16_t TimesTen(int16_t v) { return int16_t(uint16_t(v) * 10u); }

void AppendRecord(std::string& image, const char* name, const TrackDef& d, int16_t more) {
    TrackRecord r{};
    std::memcpy(r.name, name, 6);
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

bool ArcsInWholeDegrees(int versionMajor, int versionMinor) {
    return versionMajor == 2 && versionMinor < 2;
}

void EncodeTrackRecord(const TrackRecord& r, uint8_t out[TRACK_RECORD_SIZE]) {
    ByteWriter w{out};
    w.Bytes(r.name, sizeof r.name);
    w.Byte(r.key);
    w.Byte(r.type);
    w.Word(r.value1);
    w.Word(r.value2);
    w.Word(r.more);
}

void DecodeTrackRecord(const uint8_t in[TRACK_RECORD_SIZE], TrackRecord& r) {
    ByteReader rd{in};
    rd.Bytes(r.name, sizeof r.name);
    r.key = rd.Byte();
    r.type = rd.Byte();
    r.value1 = rd.Word();
    r.value2 = rd.Word();
    r.more = rd.Word();
}

void ReadTrackDefinitions(std::FILE* f, int* status, int versionMajor, int versionMinor) {
    bool degrees = ArcsInWholeDegrees(versionMajor, versionMinor);
    Settings.versionMajor = 2;
    Settings.versionMinor = 2;
    KeysNotOverlaid = 0;

    uint8_t record[TRACK_RECORD_SIZE];
    int got = int(std::fread(record, sizeof record, 1, f));
    *status = got;
    // A record that was not delivered is never looked at: after a read
    // error the buffer still holds the last one.
    while (got == 1 && Named(record, "TRACK")) {
        TrackRecord r;
        DecodeTrackRecord(record, r);
        TrackDef* def = NewTrackDef(char(r.key), r.type, r.value1, r.value2);
        if (!def) {
            ShowError(NO_MEMORY);
            *status = -1;
            return;
        }
        if (degrees && r.type != TRACK_STRUCTURE) def->value2 = TimesTen(def->value2);

        got = int(std::fread(record, sizeof record, 1, f));
        *status = got;
        if (got == 1 && Named(record, "OTHER")) {
            TrackRecord o;
            DecodeTrackRecord(record, o);
            def->ext = NewTrackDef(char(r.key), o.type, o.value1, o.value2);
            if (!def->ext) {
                ShowError(NO_MEMORY);
                FreeTrackDef(def);
                *status = -1;
                return;
            }
            if (degrees) def->ext->value2 = TimesTen(def->ext->value2);
            got = int(std::fread(record, sizeof record, 1, f));
            *status = got;
        }

        int slot = KeyToIndex(r.key);
        if (slot < 0) {
            FreeTrackDef(def);  // no slot for it
        } else if (TrackKeys[slot] && IsKeyInUse(slot)) {
            FreeTrackDef(def);
            KeysNotOverlaid++;
        } else {
            FreeTrackDef(TrackKeys[slot]);
            TrackKeys[slot] = def;
        }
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
