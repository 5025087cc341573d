#include "platform/pty_process.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/signals.h"

extern char** environ;

namespace pc::pty {

namespace {

// Output waits here until the program's loop takes it; beyond this the
// reader stops reading, and the program waits on a full terminal.
constexpr size_t OUTPUT_LIMIT = 64 * 1024;
constexpr unsigned EXIT_GRACE_MS = 2000;

struct Process {
    pid_t pid = -1;
    int master = -1;
    int slave = -1;  // kept open so that no output is lost at the end
    int stopPipe[2] = {-1, -1};
    std::thread reader, watcher;
    std::mutex lock;
    std::condition_variable changed;
    std::string output;     // under lock
    bool exited = false;    // under lock: waitid saw the end; not yet reaped
    bool stopping = false;  // under lock
};

Process P;
std::atomic<void (*)()> WakeFunction{nullptr};

void CallWake() {
    if (void (*wake)() = WakeFunction.load()) wake();
}

void CloseFd(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
}

void ReadOutput() {
    char buffer[4096];
    for (;;) {
        pollfd fds[2] = {{P.master, POLLIN, 0}, {P.stopPipe[0], POLLIN, 0}};
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        if (fds[1].revents) return;
        if (!fds[0].revents) continue;
        const ssize_t n = read(P.master, buffer, sizeof buffer);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) return;  // the terminal is gone: nothing more will come
        bool first;
        {
            std::unique_lock<std::mutex> hold(P.lock);
            first = P.output.empty();
            P.output.append(buffer, size_t(n));
            P.changed.notify_all();
            if (first) {
                hold.unlock();
                CallWake();
                hold.lock();
            }
            P.changed.wait(hold, [] { return P.output.size() < OUTPUT_LIMIT || P.stopping; });
            if (P.stopping) return;
        }
    }
}

// Waits for the end without taking the exit status, so that the process
// and its group keep their number until Ended reaps it.
void WatchEnd() {
    siginfo_t info{};
    while (waitid(P_PID, id_t(P.pid), &info, WEXITED | WNOWAIT) < 0 && errno == EINTR) {}
    {
        std::lock_guard<std::mutex> hold(P.lock);
        P.exited = true;
        P.changed.notify_all();
    }
    CallWake();
}

void Finish() {
    {
        std::lock_guard<std::mutex> hold(P.lock);
        P.stopping = true;
        P.changed.notify_all();
    }
    if (P.stopPipe[1] >= 0) {
        const char stop = 1;
        while (write(P.stopPipe[1], &stop, 1) < 0 && errno == EINTR) {}
    }
    if (P.reader.joinable()) P.reader.join();
    if (P.watcher.joinable()) P.watcher.join();
    // What the program wrote before its end and the reader had yet to read
    // stays for TakeOutput.
    char buffer[4096];
    ssize_t n;
    while (P.master >= 0 && (n = read(P.master, buffer, sizeof buffer)) > 0) {
        std::lock_guard<std::mutex> hold(P.lock);
        P.output.append(buffer, size_t(n));
    }
    CloseFd(P.master);
    CloseFd(P.slave);
    CloseFd(P.stopPipe[0]);
    CloseFd(P.stopPipe[1]);
    P.pid = -1;
    std::lock_guard<std::mutex> hold(P.lock);
    P.exited = false;
    P.stopping = false;
}

// The environment with TERM=xterm; COLUMNS and LINES would contradict the
// terminal's own size.
std::vector<std::string> ProgramEnvironment() {
    std::vector<std::string> env;
    for (char** e = environ; e && *e; ++e) {
        const std::string entry = *e;
        if (entry.rfind("TERM=", 0) == 0 || entry.rfind("COLUMNS=", 0) == 0 || entry.rfind("LINES=", 0) == 0)
            continue;
        env.push_back(entry);
    }
    env.push_back("TERM=xterm");
    return env;
}

bool Failed(std::string& why, int error) {
    why = std::strerror(error);
    Finish();
    return false;
}

// A run that ends by exit() while the program still runs (a lost display
// connection) ends it first, as a hangup would, rather than leave the
// waiting threads to be torn down running.
void HangupAtExit() { Hangup(EXIT_GRACE_MS); }

}  // namespace

bool Start(const std::string& program, int rows, int cols, std::string& why) {
    if (Running()) {
        why = "a program runs already";
        return false;
    }
    {
        std::lock_guard<std::mutex> hold(P.lock);
        P.output.clear();
    }
    P.master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (P.master < 0 || grantpt(P.master) != 0 || unlockpt(P.master) != 0) return Failed(why, errno);
    char name[128];
    if (ptsname_r(P.master, name, sizeof name) != 0) return Failed(why, errno);
    winsize size{};
    size.ws_row = (unsigned short)rows;
    size.ws_col = (unsigned short)cols;
    ioctl(P.master, TIOCSWINSZ, &size);
    // Keys that the program does not take are lost, as on a full keyboard
    // buffer, rather than stopping this program.
    fcntl(P.master, F_SETFL, fcntl(P.master, F_GETFL) | O_NONBLOCK);
    P.slave = open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (P.slave < 0) return Failed(why, errno);
    if (pipe2(P.stopPipe, O_CLOEXEC) != 0) return Failed(why, errno);

    // A session of its own: opening the terminal there makes it the
    // session's controlling terminal, so Ctrl-C reaches the program.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, name, O_RDWR, 0);
    posix_spawn_file_actions_adddup2(&actions, 0, 1);
    posix_spawn_file_actions_adddup2(&actions, 0, 2);
    // The signals this program takes in a thread of its own come back to
    // their usual actions, and so do those of a shell's job control.
    posix_spawnattr_t attr;
    signals::PrepareChild(&attr);
    sigset_t defaults;
    posix_spawnattr_getsigdefault(&attr, &defaults);
    for (int sig : {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGPIPE, SIGCHLD, SIGTSTP, SIGTTIN, SIGTTOU, SIGALRM})
        sigaddset(&defaults, sig);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    short flags = 0;
    posix_spawnattr_getflags(&attr, &flags);
    posix_spawnattr_setflags(
        &attr, short(flags | POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK));

    std::vector<std::string> env = ProgramEnvironment();
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string arg0 = program;
    char* argv[] = {arg0.data(), nullptr};
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, program.c_str(), &actions, &attr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    if (rc != 0) return Failed(why, rc);
    static const bool endsAtExit = std::atexit(HangupAtExit) == 0;
    (void)endsAtExit;
    P.pid = pid;
    P.reader = std::thread(ReadOutput);
    P.watcher = std::thread(WatchEnd);
    return true;
}

bool Running() { return P.pid > 0; }

void Send(const char* bytes, size_t size) {
    if (P.master < 0) return;
    size_t done = 0;
    while (done < size) {
        const ssize_t n = write(P.master, bytes + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        done += size_t(n);
    }
}

std::string TakeOutput() {
    std::string taken;
    std::lock_guard<std::mutex> hold(P.lock);
    taken.swap(P.output);
    P.changed.notify_all();
    return taken;
}

bool Ended(int& status) {
    status = -1;
    if (!Running()) return true;
    {
        std::lock_guard<std::mutex> hold(P.lock);
        if (!P.exited) return false;
    }
    int raw = 0;
    pid_t r;
    do r = waitpid(P.pid, &raw, 0);
    while (r < 0 && errno == EINTR);
    if (r == P.pid && WIFEXITED(raw)) status = WEXITSTATUS(raw);
    Finish();
    return true;
}

bool Wait(unsigned ms) {
    std::unique_lock<std::mutex> hold(P.lock);
    return P.changed.wait_for(hold, std::chrono::milliseconds(ms),
                              [] { return !P.output.empty() || P.exited; });
}

void Hangup(unsigned graceMs) {
    if (!Running()) return;
    kill(-P.pid, SIGHUP);
    {
        std::unique_lock<std::mutex> hold(P.lock);
        if (!P.changed.wait_for(hold, std::chrono::milliseconds(graceMs), [] { return P.exited; })) {
            kill(-P.pid, SIGKILL);
            P.changed.wait(hold, [] { return P.exited; });
        }
    }
    int status;
    Ended(status);
}

void SetWake(void (*wake)()) { WakeFunction.store(wake); }

}  // namespace pc::pty
