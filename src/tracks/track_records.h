// The stored form of the definitions: a run of 14-byte records, a "TRACK"
// record per defined key in slot order, followed at once by an "OTHER"
// record when the definition has an extension. The run has no count and no
// end marker: it ends at the end of the file or at the first record that is
// not "TRACK" where one is expected.
#pragma once
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "state/byte_codec.h"
#include "state/track_def.h"

// One record.
struct TrackRecord {
    char name[6];  // "TRACK" or "OTHER", NUL-terminated
    uint8_t key;
    uint8_t type;
    int16_t value1;
    int16_t value2;
    int16_t more;  // TRACK: 1 when an OTHER record follows
    bool operator==(const TrackRecord&) const = default;
};

// Its stored form, packed, little-endian.
constexpr void Describe(auto& io, RecordOf<TrackRecord> auto& r) {
    io.Bytes(r.name, sizeof r.name);
    io.U8(r.key);
    io.U8(r.type);
    io.I16(r.value1);
    io.I16(r.value2);
    io.I16(r.more);
}

constexpr int TRACK_RECORD_SIZE = int(RecordSize<TrackRecord>());
static_assert(TRACK_RECORD_SIZE == 14, "definitions sections of every earlier file");
// Whether a stored record has the name given ("TRACK" or "OTHER"): a
// reader decides by it what comes next.
inline bool RecordNamed(const uint8_t* record, const char* name) {
    return std::memcmp(record, name, sizeof TrackRecord::name) == 0;
}

// Files of version 2.0 and 2.1 hold arcs in whole degrees.
bool ArcsInWholeDegrees(int versionMajor, int versionMinor);

// Reads a definitions section from the stream's position into the key
// table of doc, the edited layout's (TrackKeys) unless given.
// versionMajor/Minor are the version words of the file being read; they
// alone decide whether arcs are converted. A definition replaces the one
// in its slot unless a layout piece uses that key (then KeysNotOverlaid
// counts it); a record whose key is not a letter is skipped. Status: 1 or 0
// as the last read delivered a record or not, -1 out of memory (error box
// shown), -2 stopped at a record that is not "TRACK". Afterwards the
// version words of doc (the settings record's for the edited layout) are
// 2 and 2: everything in memory is in tenths of a degree.
void ReadTrackDefinitions(std::FILE* stream, int* status, int versionMajor, int versionMinor,
                          LayoutDocument& doc = EditedLayout);

// The keys that the last ReadTrackDefinitions read and did not store
// because a measurement of theirs is 0 (ZeroSizeMeasurement): each once,
// in the order read, and the measurement of the first.
struct DroppedKeys {
    std::string keys;
    const char* measurement = nullptr;
};
extern DroppedKeys ZeroSizeKeysDropped;

// Every defined key as a definitions section, appended to image.
void AppendTrackDefinitions(std::string& image);

// Writes every defined key at the stream's position, flushes it and cuts
// the file behind the last record. False when a write, the flush or the
// cut failed.
bool WriteTrackDefinitions(std::FILE* stream);

inline void EncodeTrackRecord(const TrackRecord& r, uint8_t out[TRACK_RECORD_SIZE]) { EncodeRecord(r, out); }
inline void DecodeTrackRecord(const uint8_t in[TRACK_RECORD_SIZE], TrackRecord& r) { DecodeRecord(in, r); }

// The definition that a TRACK record, and the OTHER record behind it when
// other is not null, stand for in memory: arcs in tenths of a degree when
// degrees (ArcsInWholeDegrees) says the file holds whole degrees. Its ext
// points to *ext, which gets the OTHER record; nothing is allocated.
TrackDef DefinitionOfRecords(const TrackRecord& track, const TrackRecord* other, bool degrees, TrackDef* ext);
