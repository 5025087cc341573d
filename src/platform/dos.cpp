#include "platform/dos.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/host.h"
#include "platform/signals.h"

extern char** environ;

namespace pc::dos {

namespace {

bool ClockVirtual = false;
std::time_t VirtualStart = 0;
uint64_t VirtualMs = 0;

// Runs a program found along PATH and waits; standard input from
// /dev/null when quiet. Returns its exit status or -1.
int Spawn(const std::string& program, bool stdinNull) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (stdinNull) posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    std::vector<char> arg0(program.begin(), program.end());
    arg0.push_back('\0');
    char* argv[] = {arg0.data(), nullptr};
    // The child gets the signals that this program takes in a thread of
    // its own back as usual; its Ctrl-C is its own while it runs.
    posix_spawnattr_t attr;
    signals::PrepareChild(&attr);
    std::fflush(nullptr);
    pid_t pid;
    const int rc = posix_spawnp(&pid, program.c_str(), &actions, &attr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    if (rc != 0) return -1;
    signals::ChildRunning(true);
    int status = 0;
    int waited;
    while ((waited = waitpid(pid, &status, 0)) < 0 && errno == EINTR) {
    }
    signals::ChildRunning(false);
    if (waited < 0) return -1;
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    return -1;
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

int RunCommandProcessor() {
    std::string program;
    if (host::Headless()) {
        const char* shell = std::getenv("DORVANE_SHELL");
        if (shell && *shell) program = shell;
    } else {
        const char* shell = std::getenv("SHELL");
        program = (shell && *shell) ? shell : "/bin/sh";
    }
    if (program.empty()) {
        host::Log("spawn none");
        return -1;
    }
    host::Log("spawn " + program);
    return Spawn(program, host::Headless());
}

}  // namespace pc::dos
