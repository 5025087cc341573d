#include "storage/layout_writer.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "state/byte_codec.h"
#include "state/piece.h"
#include "state/settings.h"
#include "state/track_def.h"
#include "storage/layout_records.h"
#include "tracks/track_records.h"

namespace {

void Append(std::string& image, const uint8_t* bytes, size_t size) {
    image.append(reinterpret_cast<const char*>(bytes), size);
}

// How many pieces ahead of the one encoded the walk over the list asks
// for: the list is far larger than the cache and the walk waits on memory.
constexpr uintptr_t PREFETCH_AHEAD = 16;

// Marks the pieces the save under way has numbered: a piece with another
// mark has not been reached yet (or is not in the list at all). One
// counter for every walk that numbers pieces, so that no mark of a copy or
// a comparison is taken for the save's.
uint32_t SaveMark = 0;

// A link word to a piece further down the list, filled in once the walk
// has numbered it.
struct LaterLink {
    uint8_t* word;
    const TrackPiece* piece;
};
std::vector<LaterLink> LaterLinks;  // kept for the next save
std::string HeadScratch;            // the records before the pieces, kept too

// The records of the `count` pieces of the list in one walk from the head,
// which is record `count`: each record goes to its place in `records`, its
// links numbered at once where the piece joined was numbered already or
// comes next, else once the walk is done. False when the list does not
// hold `count` pieces.
bool EncodePieces(int count, uint8_t* records) {
    SaveMark = NewPieceWalkMark();
    LaterLinks.clear();
    int reached = 0;
    uintptr_t before = 0;
    for (TrackPiece* p = FirstPiece; p; p = p->next) {
        if (++reached > count) return false;
        // Pieces made one after the other lie one after the other: the
        // piece as far on again as this one from the last is fetched early
        // (a wrong guess costs nothing but the fetch).
        uintptr_t at = reinterpret_cast<uintptr_t>(p);
        if (before) __builtin_prefetch(reinterpret_cast<const void*>(at + PREFETCH_AHEAD * (at - before)));
        before = at;

        int16_t number = int16_t(count + 1 - reached);
        p->saveMark = SaveMark;
        p->number = number;
        uint8_t* out = records + size_t(number - 1) * PIECE_RECORD_SIZE;
        int16_t link[4];
        for (int i = 0; i < 4; i++) {
            const TrackPiece* q = p->link[i];
            link[i] = 0;
            if (!q) continue;
            // The next piece first: it is not numbered yet, and telling so
            // without reading it keeps the walk from waiting on it here.
            if (q == p->next) link[i] = int16_t(number - 1);
            else if (q->saveMark == SaveMark) link[i] = q->number;
            else LaterLinks.push_back({out + PIECE_LINKS_AT + 2 * i, q});
        }
        EncodePieceRecord(*p, link, out);
    }
    if (reached != count) return false;
    // A link to a piece that is not in the list stays open.
    for (const LaterLink& l : LaterLinks)
        if (l.piece->saveMark == SaveMark) PutWordAt(l.word, uint16_t(l.piece->number));
    return true;
}

bool BuildImage(std::string& image, int count) {
    // The records before the pieces first apart, so that the image is only
    // resized: a buffer kept from the last save of as many pieces is then
    // neither cleared nor filled before the records are written over it.
    std::string& head = HeadScratch;
    head.clear();
    SettingsRecord settings = Settings;
    settings.versionMajor = 2;  // definitions and directions in tenths
    settings.versionMinor = 2;
    uint8_t record[SETTINGS_RECORD_SIZE];
    EncodeSettings(settings, record);
    Append(head, record, sizeof record);

    AppendTrackDefinitions(head);

    PiecesHeader header;
    std::memcpy(header.lead, PIECES_LEAD, sizeof header.lead);
    header.count = int16_t(count + 1);
    uint8_t headerBytes[PIECES_HEADER_SIZE];
    EncodeRecord(header, headerBytes);
    Append(head, headerBytes, sizeof headerBytes);

    image.resize(head.size() + size_t(count) * PIECE_RECORD_SIZE);
    std::memcpy(image.data(), head.data(), head.size());
    return EncodePieces(count, reinterpret_cast<uint8_t*>(image.data()) + head.size());
}

}  // namespace

bool BuildLayoutImage(std::string& image) {
    // Record numbers from the tail: a load pushes each piece at the head, so
    // the list comes back in its present order. The count that the list
    // keeps places every record.
    int count = PieceCount;
    if (count >= 0 && count <= MAX_LAYOUT_PIECES && BuildImage(image, count)) return true;
    // The kept count was not the list's (it never should be): count again.
    count = CountPieces();
    return count <= MAX_LAYOUT_PIECES && BuildImage(image, count);
}
