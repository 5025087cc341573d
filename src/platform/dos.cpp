#include "platform/dos.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <list>
#include <vector>

namespace pc::dos {

namespace {

bool ClockVirtual = false;
std::time_t VirtualStart = 0;
uint64_t VirtualMs = 0;

std::string PrinterDirectory;

bool IsPrinterDevice(const char* name) {
    static const char* const Devices[] = {"LPT1", "LPT2", "LPT3", "PRN"};
    if (!name) return false;
    for (const char* d : Devices)
        if (std::strcmp(name, d) == 0) return true;
    return false;
}

}  // namespace

std::string CurrentDirectory() {
    std::vector<char> buf(256);
    while (!getcwd(buf.data(), buf.size())) {
        if (errno != ERANGE) return "/";
        buf.resize(buf.size() * 2);
    }
    std::string dir(buf.data());
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
}

bool ChangeDirectory(const std::string& path) { return chdir(path.c_str()) == 0; }

std::time_t Now() {
    if (ClockVirtual) return VirtualStart + std::time_t(VirtualMs / 1000);
    return std::time(nullptr);
}

void SetVirtualClock(std::time_t start) {
    ClockVirtual = true;
    VirtualStart = start;
    VirtualMs = 0;
}

void AdvanceVirtualClock(unsigned ms) { VirtualMs += ms; }

void SetPrinterDirectory(const std::string& dir) { PrinterDirectory = dir; }

std::string PrinterDevicePath(const char* name) {
    if (!IsPrinterDevice(name)) return std::string();
    std::string path = PrinterDirectory;
    if (!path.empty() && path.back() != '/') path += '/';
    return path + name + ".PRN";
}

namespace {

// A printer device's stream makes its file at the first byte printed, so
// that a run which prints nothing leaves nothing behind.
struct PrinterFile {
    std::string path;
    int fd = -1;
};

ssize_t WritePrinterFile(void* cookie, const char* data, size_t size) {
    auto* printer = static_cast<PrinterFile*>(cookie);
    if (printer->fd < 0)
        printer->fd = open(printer->path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (printer->fd < 0) return 0;  // the stream's error
    size_t done = 0;
    while (done < size) {
        const ssize_t n = write(printer->fd, data + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += size_t(n);
    }
    return ssize_t(done);
}

// The streams' own records, owned here: the C library's stream that points
// at one is out of the leak checker's sight.
std::list<PrinterFile> PrinterFiles;

void ForgetPrinterFile(PrinterFile* printer) {
    PrinterFiles.remove_if([printer](const PrinterFile& p) { return &p == printer; });
}

int ClosePrinterFile(void* cookie) {
    auto* printer = static_cast<PrinterFile*>(cookie);
    const int rc = printer->fd >= 0 ? close(printer->fd) : 0;
    ForgetPrinterFile(printer);
    return rc;
}

}  // namespace

std::FILE* OpenPrinterDevice(const char* name) {
    if (!PrinterDeviceWritable(name)) return nullptr;
    PrinterFile* printer = &PrinterFiles.emplace_back(PrinterFile{PrinterDevicePath(name)});
    cookie_io_functions_t io{};
    io.write = WritePrinterFile;
    io.close = ClosePrinterFile;
    std::FILE* stream = fopencookie(printer, "a", io);
    if (!stream) ForgetPrinterFile(printer);
    return stream;
}

bool PrinterDeviceWritable(const char* name) {
    const std::string path = PrinterDevicePath(name);
    if (path.empty()) return false;
    struct stat st;
    if (stat(path.c_str(), &st) == 0) return S_ISREG(st.st_mode) && access(path.c_str(), W_OK) == 0;
    const std::string dir = PrinterDirectory.empty() ? std::string(".") : PrinterDirectory;
    return access(dir.c_str(), W_OK | X_OK) == 0;
}

}  // namespace pc::dos
