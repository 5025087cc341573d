#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/dos.h"

namespace pc::dos {

namespace {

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
        if (n == 0) errno = EIO;  // nothing written and no reason given
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

// Gives the temporary file `temp` the name `target` unless a file has it:
// 0, EEXIST, or another error.
int RenameNoReplace(const std::string& temp, const std::string& target) {
    if (renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // A file system without the exclusive rename: a hard link cannot
    // replace a file either.
    if (link(temp.c_str(), target.c_str()) != 0) return errno;
    unlink(temp.c_str());
    return 0;
}

}  // namespace

std::string WriteNumberedFile(const std::string& dir, const std::string& stem, const std::string& ext,
                              const std::string& image) {
    std::string base = dir.empty() ? std::string(".") : dir;
    if (base.back() != '/') base += '/';
    std::string temp = base + "." + stem + ext + ".XXXXXX";
    int fd = mkstemp(temp.data());
    if (fd < 0) return {};
    mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    bool ok = WriteAll(fd, image) && fsync(fd) == 0;
    int err = errno;
    if (close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    // Numbers are tried in turn; another program that takes one first only
    // moves this file on to the next.
    constexpr int MAX_NUMBER = 100000;
    for (int n = 1; ok && n <= MAX_NUMBER; ++n) {
        std::string target = base + stem + "-" + std::to_string(n) + ext;
        int rc = RenameNoReplace(temp, target);
        if (rc == 0) {
            SyncDirectory(target);
            return target;
        }
        if (rc != EEXIST) {
            ok = false;
            err = rc;
        }
    }
    if (ok) err = EEXIST;
    unlink(temp.c_str());
    errno = err;
    return {};
}

bool ReplaceFile(const std::string& path, const std::string& image, std::string* replaced) {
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
    if (close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && std::rename(temp.c_str(), target.c_str()) == 0) {
        SyncDirectory(target);
        if (replaced) *replaced = target;
        return true;
    }
    if (ok) err = errno;
    unlink(temp.c_str());
    errno = err;
    return false;
}

}  // namespace pc::dos
