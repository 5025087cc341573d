#include "storage/layout_writer.h"

#include <cstring>
#include <string>
#include <unordered_map>

#include "platform/dos.h"
#include "state/byte_codec.h"
#include "state/layout_changed.h"
#include "state/piece.h"
#include "state/settings.h"
#include "state/track_def.h"
#include "storage/layout_records.h"
#include "tracks/track_records.h"
#include "ui/error_box.h"

namespace {

void Append(std::string& image, const uint8_t* bytes, size_t size) {
    image.append(reinterpret_cast<const char*>(bytes), size);
}

}  // namespace

bool BuildLayoutImage(std::string& image) {
    // Record numbers from the tail: a load pushes each piece at the head, so
    // the list comes back in its present order.
    TrackPiece* last = nullptr;
    int count = 0;
    for (TrackPiece* p = FirstPiece; p; p = p->next) {
        last = p;
        if (++count > MAX_LAYOUT_PIECES) return false;
    }
    std::unordered_map<const TrackPiece*, int16_t> number;
    number.reserve(size_t(count));
    int16_t n = 0;
    for (TrackPiece* p = last; p; p = p->prev) number[p] = ++n;

    image.clear();
    image.reserve(SETTINGS_RECORD_SIZE + 2 * TRACK_KEY_COUNT * TRACK_RECORD_SIZE +
                  PIECES_HEADER_SIZE + size_t(count) * PIECE_RECORD_SIZE);
    SettingsRecord settings = Settings;
    settings.versionMajor = 2;   // definitions and directions in tenths
    settings.versionMinor = 2;
    uint8_t record[SETTINGS_RECORD_SIZE];
    EncodeSettings(settings, record);
    Append(image, record, sizeof record);

    AppendTrackDefinitions(image);

    uint8_t header[PIECES_HEADER_SIZE];
    std::memcpy(header, PIECES_LEAD, 6);
    PutWordAt(header + 6, uint16_t(count + 1));
    Append(image, header, sizeof header);

    for (TrackPiece* p = last; p; p = p->prev) {
        PieceRecord r;
        std::memcpy(r.lead, PIECES_LEAD, 6);
        r.keyIndex = p->keyIndex & PIECE_SLOT_MASK;
        r.hand = p->hand > 0 ? -1 : 1;   // a load turns it back
        for (int i = 0; i < 4; i++) {
            auto joined = p->link[i] ? number.find(p->link[i]) : number.end();
            r.link[i] = joined == number.end() ? 0 : joined->second;
            r.x[i] = p->x[i];
            r.y[i] = p->y[i];
            r.angle[i] = p->angle[i];
        }
        r.centreX = p->centreX;
        r.centreY = p->centreY;
        uint8_t bytes[PIECE_RECORD_SIZE];
        EncodePieceRecord(r, bytes);
        Append(image, bytes, sizeof bytes);
    }
    return true;
}

bool SaveLayout(const std::string& path) {
    std::string image;
    bool built = false;
    try {
        built = BuildLayoutImage(image);
    } catch (const std::bad_alloc&) {
        ShowError("Not enough memory to save the layout.");
        return false;
    }
    if (!built) {
        ShowError("Cannot save the layout: more than 32766 track sections.");
        return false;
    }
    if (!pc::dos::ReplaceFile(path, image)) {
        std::string text = "Cannot save the layout: " + pc::dos::ReplaceFailureText();
        ShowError(text.c_str());
        return false;
    }
    LayoutStored(path);
    return true;
}
