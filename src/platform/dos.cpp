#include "platform/dos.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

namespace pc::dos {

namespace {

bool ClockVirtual = false;
std::time_t VirtualStart = 0;
uint64_t VirtualMs = 0;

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

bool ClockIsVirtual() { return ClockVirtual; }

uint64_t VirtualMilliseconds() { return VirtualMs; }

}  // namespace pc::dos
