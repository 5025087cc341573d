#include "storage/layout_writer.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/dos.h"
#include "state/byte_codec.h"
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
    // the list comes back in its present order. One pass numbers the pieces
    // from the head and finds the tail; the head's number is the count.
    std::vector<TrackPiece*> order;
    order.reserve(1024);
    int count = 0;
    for (TrackPiece* p = FirstPiece; p; p = p->next) {
        if (++count > MAX_LAYOUT_PIECES) return false;
        p->number = int16_t(count);
        order.push_back(p);
    }
    auto numberOf = [count](const TrackPiece* p) { return p ? int16_t(count + 1 - p->number) : int16_t(0); };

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

    // The records straight into the image, which has room for them.
    size_t at = image.size();
    image.resize(at + size_t(count) * PIECE_RECORD_SIZE);
    auto* out = reinterpret_cast<uint8_t*>(image.data()) + at;
    for (size_t k = order.size(); k-- > 0; out += PIECE_RECORD_SIZE) {
        TrackPiece* p = order[k];
        if (k >= 8) __builtin_prefetch(order[k - 8]);
        int16_t link[4];
        for (int i = 0; i < 4; i++) link[i] = numberOf(p->link[i]);
        EncodePieceRecord(*p, link, out);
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
    return true;
}
