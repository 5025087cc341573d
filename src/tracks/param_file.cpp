#include "tracks/param_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/dos.h"
#include "state/program_state.h"
#include "tracks/track_records.h"

bool ParamFileHasUnreadRecords = false;

namespace {

std::string Failure;

// The parameter file as it is now, byte for byte, in DVNPARM.BAK. Nothing
// to keep when there is no file.
bool KeepCopy() {
    std::FILE* f = pc::dos::OpenRegularFile(ParamFilePath, false);
    if (!f) {
        if (errno == ENOENT) return true;
        Failure = std::string("cannot read it for DVNPARM.BAK: ") + std::strerror(errno);
        return false;
    }
    std::string bytes;
    char chunk[1 << 14];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, f)) > 0) bytes.append(chunk, got);
    bool readOk = !std::ferror(f);
    int err = errno;
    std::fclose(f);
    if (!readOk) {
        Failure = std::string("cannot read it for DVNPARM.BAK: ") + std::strerror(err);
        errno = err;
        return false;
    }
    if (!pc::dos::ReplaceFile(ParamBackupPath(), bytes)) {
        Failure = "DVNPARM.BAK: " + pc::dos::ReplaceFailureText();
        return false;
    }
    return true;
}

}  // namespace

const std::string& ParamFileFailure() { return Failure; }

std::string ParamBackupPath() {
    size_t slash = ParamFilePath.find_last_of('/');
    std::string dir = slash == std::string::npos ? std::string() : ParamFilePath.substr(0, slash + 1);
    return dir + "DVNPARM.BAK";
}

bool WriteParameterFile() {
    uint8_t image[SETTINGS_RECORD_SIZE];
    EncodeSettings(Settings, image);
    return WriteParameterFileWith(image);
}

bool WriteParameterFileWith(const uint8_t record[SETTINGS_RECORD_SIZE]) {
    Failure.clear();
    if (ParamFileHasUnreadRecords) {
        if (!KeepCopy()) return false;
        ParamFileHasUnreadRecords = false;
    }
    // The definitions behind the record are in tenths of a degree.
    uint8_t current[SETTINGS_RECORD_SIZE];
    std::memcpy(current, record, sizeof current);
    PutWordAt(current + VERSION_MAJOR_AT, 2);
    PutWordAt(current + VERSION_MINOR_AT, 2);
    std::string image(reinterpret_cast<const char*>(current), sizeof current);
    AppendTrackDefinitions(image);

    std::string written;
    if (!pc::dos::ReplaceFile(ParamFilePath, image, &written)) {
        Failure = pc::dos::ReplaceFailureText();
        return false;
    }
    // The stream the program keeps open now refers to the new file.
    if (ParamFile) std::fclose(ParamFile);
    ParamFile = pc::dos::OpenRegularFile(written, true);
    return true;
}
