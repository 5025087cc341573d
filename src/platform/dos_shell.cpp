// The command processor: in the window the user's shell in the PC's text
// screen through a pseudo-terminal; headless a program named by
// $DORVANE_SHELL with no input, or nothing.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/bios.h"
#include "platform/dos.h"
#include "platform/host.h"
#include "platform/pty_process.h"
#include "platform/signals.h"
#include "platform/terminal_screen.h"

extern char** environ;

namespace pc::dos {

namespace {

constexpr unsigned HANGUP_GRACE_MS = 2000;

std::string StartFailure(const std::string& program, const std::string& why) {
    return "Cannot start " + program + ": " + why;
}

// Whether the child has ended, without taking its exit status yet: its
// process group keeps its number until it is reaped. A child that cannot
// be waited for counts as ended.
bool ChildEnded(pid_t pid) {
    siginfo_t info{};
    if (waitid(P_PID, id_t(pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0) return errno != EINTR;
    return info.si_pid == pid;
}

// Waits for the child in its own process group to end. A signal that ends
// this run ends it too, as the window's shell is ended: SIGHUP to its
// group, SIGKILL 2 s later when it is still there; the host then takes
// the signal at its next wait. Returns its exit status or -1.
int AwaitChild(pid_t pid) {
    using Clock = std::chrono::steady_clock;
    // Readable once the child ends; without it (an old kernel) the wait
    // looks in every few milliseconds.
    const int endFd = int(syscall(SYS_pidfd_open, pid, 0));
    constexpr int LOOK_MS = 20;
    bool hungUp = false, killed = false;
    Clock::time_point killAt;
    while (!ChildEnded(pid)) {
        int timeout = -1;
        if (!hungUp && signals::Pending()) {
            kill(-pid, SIGHUP);
            hungUp = true;
            killAt = Clock::now() + std::chrono::milliseconds(HANGUP_GRACE_MS);
        }
        if (hungUp && !killed) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(killAt - Clock::now());
            if (left.count() <= 0) {
                kill(-pid, SIGKILL);
                killed = true;
            } else {
                timeout = int(left.count());
            }
        }
        if (endFd < 0) timeout = timeout < 0 ? LOOK_MS : std::min(timeout, LOOK_MS);
        // The wake descriptor stays readable once a signal is pending.
        pollfd fds[2] = {{endFd, POLLIN, 0}, {hungUp ? -1 : signals::WakeDescriptor(), POLLIN, 0}};
        poll(fds, 2, timeout);
    }
    if (endFd >= 0) close(endFd);
    signals::ChildRunning(0);
    int status = 0;
    pid_t waited;
    while ((waited = waitpid(pid, &status, 0)) < 0 && errno == EINTR) {}
    if (waited < 0) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs a program found along PATH with standard input from /dev/null, in
// a process group of its own, and waits. Returns its exit status or -1.
int SpawnQuiet(const std::string& program, std::string* failure) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    std::string arg0 = program;
    char* argv[] = {arg0.data(), nullptr};
    // The child gets the signals that this program takes in a thread of
    // its own back as usual; its Ctrl-C is its own while it runs.
    posix_spawnattr_t attr;
    signals::PrepareChild(&attr);
    short flags = 0;
    posix_spawnattr_getflags(&attr, &flags);
    posix_spawnattr_setpgroup(&attr, 0);
    posix_spawnattr_setflags(&attr, short(flags | POSIX_SPAWN_SETPGROUP));
    std::fflush(nullptr);
    pid_t pid;
    const int rc = posix_spawnp(&pid, program.c_str(), &actions, &attr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    if (rc != 0) {
        if (failure) *failure = StartFailure(program, std::strerror(rc));
        return -1;
    }
    signals::ChildRunning(pid);
    return AwaitChild(pid);
}

// The banner goes through the terminal, so that it scrolls away with the
// shell's output as on DOS; DOS's line ends are the terminal's "\r\n".
void WriteBanner(const char* banner) {
    std::string text;
    for (const char* p = banner; *p; ++p) {
        if (*p == '\n') text += '\r';
        text += *p;
    }
    terminal::Write(text.data(), text.size());
}

int RunInTerminal(const std::string& program, const char* banner, std::string* failure) {
    if (!terminal::Open(pty::Send)) {
        if (failure) *failure = StartFailure(program, "no terminal");
        return -1;
    }
    WriteBanner(banner);
    terminal::Show();
    pty::SetWake(host::Wake);
    std::string why;
    if (!pty::Start(program, terminal::ROWS, terminal::COLS, why)) {
        terminal::Close();
        if (failure) *failure = StartFailure(program, why);
        return -1;
    }
    int status = -1;
    for (;;) {
        // The window was closed and the user has answered the question
        // about the layout: the screens are leaving, and so does the shell.
        if (host::AnsweringWithEsc()) {
            pty::Hangup(HANGUP_GRACE_MS);
            break;
        }
        const std::string output = pty::TakeOutput();
        terminal::Write(output.data(), output.size());
        terminal::Show();
        if (pty::Ended(status)) break;
        // Waits for a key, the shell's output or its end; each wakes it.
        if (bios::KeyService(1)) terminal::Type(uint16_t(bios::KeyService(0)));
    }
    pty::SetWake(nullptr);
    terminal::Close();
    return status;
}

}  // namespace

int RunCommandProcessor(const char* banner, std::string* failure) {
    if (!host::Headless()) {
        const char* shell = std::getenv("SHELL");
        const std::string program = (shell && *shell) ? shell : "/bin/sh";
        host::Log("spawn " + program);
        return RunInTerminal(program, banner, failure);
    }
    ScreenPuts(banner);
    const char* shell = std::getenv("DORVANE_SHELL");
    if (!shell || !*shell) {
        host::Log("spawn none");
        return -1;
    }
    host::Log(std::string("spawn ") + shell);
    return SpawnQuiet(shell, failure);
}

void EndCommandProcessor() {
    if (!pty::Running()) return;
    pty::Hangup(HANGUP_GRACE_MS);
    pty::SetWake(nullptr);
    terminal::Close();
}

}  // namespace pc::dos
