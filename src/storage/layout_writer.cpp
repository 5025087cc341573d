#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>

#include "pieces/piece.h"
#include "shell/settings.h"
#include "storage/layout_file.h"
#include "tracks/track_def.h"
#include "tracks/track_records.h"
#include "ui/error_box.h"

namespace {

void Append(std::string& image, const uint8_t* bytes, size_t size) {
    image.append(reinterpret_cast<const char*>(bytes), size);
}

void AppendDefinition(std::string& image, const char* name, const TrackDef& d, int16_t more) {
    TrackRecord r{};
    std::memcpy(r.name, name, 6);
    r.key = uint8_t(d.key);
    r.type = d.type;
    r.value1 = d.value1;
    r.value2 = d.value2;
    r.more = more;
    uint8_t bytes[TRACK_RECORD_SIZE];
    EncodeTrackRecord(r, bytes);
    Append(image, bytes, sizeof bytes);
}

// The mode the new file gets: the old file's, or what a plain create gives.
mode_t NewFileMode(const std::string& target) {
    struct stat st;
    if (stat(target.c_str(), &st) == 0) return st.st_mode & 07777;
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// A rename lasts only once the directory itself is on the disk.
void SyncDirectory(const std::string& target) {
    size_t slash = target.find_last_of('/');
    std::string dir = slash == std::string::npos ? "." : target.substr(0, slash + 1);
    int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

bool WriteAll(int fd, const std::string& image) {
    size_t done = 0;
    while (done < image.size()) {
        ssize_t n = write(fd, image.data() + done, image.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

// Writes the image beside the target and renames it over the target; errno
// tells why when it fails, and the target is then untouched.
bool ReplaceFile(const std::string& path, const std::string& image) {
    // Through a link the file it names is replaced, not the link.
    std::string target = path;
    if (char* real = realpath(path.c_str(), nullptr)) {
        target = real;
        std::free(real);
    }
    std::string temp = target + ".XXXXXX";
    int fd = mkstemp(temp.data());
    if (fd < 0) return false;
    fchmod(fd, NewFileMode(target));
    bool ok = WriteAll(fd, image) && fsync(fd) == 0;
    int err = errno;
    ok = close(fd) == 0 && ok;
    if (ok && std::rename(temp.c_str(), target.c_str()) == 0) {
        SyncDirectory(target);
        return true;
    }
    if (ok) err = errno;
    unlink(temp.c_str());
    errno = err;
    return false;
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

    for (int slot = 0; slot < TRACK_KEY_COUNT; slot++) {
        const TrackDef* d = TrackKeys[slot];
        if (!d) continue;
        AppendDefinition(image, "TRACK", *d, d->ext ? 1 : 0);
        if (d->ext) AppendDefinition(image, "OTHER", *d->ext, 0);
    }

    uint8_t header[PIECES_HEADER_SIZE];
    std::memcpy(header, PIECES_LEAD, 6);
    header[6] = uint8_t((count + 1) & 0xFF);
    header[7] = uint8_t((count + 1) >> 8);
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
    if (!ReplaceFile(path, image)) {
        std::string text = std::string("Cannot save the layout: ") + std::strerror(errno);
        ShowError(text.c_str());
        return false;
    }
    return true;
}
