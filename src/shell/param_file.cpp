#include "shell/param_file.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "shell/program_state.h"
#include "tracks/track_records.h"

namespace {

// The mode the new file gets: the old file's, or what a plain create gives.
mode_t NewFileMode(const std::string& target) {
    struct stat st;
    if (stat(target.c_str(), &st) == 0) return st.st_mode & 07777;
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// A rename is durable only once the directory itself is on the disk.
void SyncDirectory(const std::string& target) {
    std::string dir = target.substr(0, target.find_last_of('/') + 1);
    int fd = open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

}  // namespace

bool WriteParameterFile() {
    uint8_t image[SETTINGS_RECORD_SIZE];
    EncodeSettings(Settings, image);
    return WriteParameterFileWith(image);
}

bool WriteParameterFileWith(const uint8_t record[SETTINGS_RECORD_SIZE]) {
    uint8_t image[SETTINGS_RECORD_SIZE];
    std::memcpy(image, record, sizeof image);
    image[6] = 2, image[7] = 0;  // versionMajor
    image[8] = 2, image[9] = 0;  // versionMinor

    // Through a link the file it names is replaced, not the link.
    std::string target = ParamFilePath;
    if (char* real = realpath(ParamFilePath.c_str(), nullptr)) {
        target = real;
        std::free(real);
    }
    std::string temp = target + ".XXXXXX";
    int fd = mkstemp(temp.data());
    if (fd < 0) return false;
    fchmod(fd, NewFileMode(target));
    std::FILE* f = fdopen(fd, "wb+");
    if (!f) {
        int err = errno;
        close(fd);
        unlink(temp.c_str());
        errno = err;
        return false;
    }
    bool ok = std::fwrite(image, 1, sizeof image, f) == sizeof image;
    ok = ok && WriteTrackDefinitions(f);
    ok = ok && std::fflush(f) == 0 && fsync(fileno(f)) == 0;
    int err = errno;
    ok = (std::fclose(f) == 0) && ok;
    if (ok && std::rename(temp.c_str(), target.c_str()) == 0) {
        SyncDirectory(target);
        if (ParamFile) std::fclose(ParamFile);
        ParamFile = std::fopen(target.c_str(), "rb+");
        return true;
    }
    if (ok) err = errno;
    unlink(temp.c_str());
    errno = err;
    return false;
}
