#include "platform/host.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/dos.h"
#include "platform/script.h"
#include "platform/window.h"

namespace pc::host {

namespace {

bool WindowOpen = false;
std::FILE* LogFile = nullptr;
std::vector<std::string>* LogSink = nullptr;

}  // namespace

bool Start(const Options& options) {
    if (!options.log.empty()) {
        LogFile = std::fopen(options.log.c_str(), "w");
        if (!LogFile) {
            std::fprintf(stderr, "dorvane: cannot open the log file %s: %s\n",
                         options.log.c_str(), std::strerror(errno));
            return false;
        }
    }
    if (options.headless) return script::Open(options.script);
    if (!window::Open()) {
        std::fprintf(stderr, "dorvane: cannot open the window\n");
        return false;
    }
    WindowOpen = true;
    return true;
}

bool Headless() { return !WindowOpen; }

void AwaitInput(Wait how) {
    if (WindowOpen) window::Pump(how == Wait::BLOCK);
    else script::Feed(how);
}

void Wake() { window::Wake(); }

void Sleep(unsigned ms) {
    dos::AdvanceVirtualClock(ms);
    if (WindowOpen) window::Sleep(ms);
}

void Log(const std::string& line) {
    if (LogSink) LogSink->push_back(line);
    if (!LogFile) return;
    std::fputs(line.c_str(), LogFile);
    std::fputc('\n', LogFile);
    std::fflush(LogFile);
}

void SetCloseHandler(void (*handler)()) { window::SetCloseHandler(handler); }

void Exit(int code) {
    dos::EndCommandProcessor();
    Log("exit " + std::to_string(code));
    if (WindowOpen) {
        window::Close();
        WindowOpen = false;
    }
    if (LogFile) {
        std::fclose(LogFile);
        LogFile = nullptr;
    }
    std::exit(code);
}

void CaptureLog(std::vector<std::string>* sink) { LogSink = sink; }

}  // namespace pc::host
