// The front end that stands for the PC's hardware: a window (SDL) for
// people, or a headless run that takes its input from a key script. The
// platform services call in here when the program waits for input.
#pragma once
#include <string>
#include <vector>

namespace pc::host {

struct Options {
    bool headless = false;
    std::string script;   // headless: key script file, "-" for standard input
    std::string log;      // event log file, empty for none
};

// Opens the window or the script. Returns false with a message on stderr.
bool Start(const Options& options);
// True unless the window is open (also before Start: there is no window).
bool Headless();

enum class Wait { POLL, BLOCK };
// The program wants input and the keyboard buffer is empty. POLL: deliver
// what is there (window events, or the next script commands) and return.
// In the window a poll first waits for an event, so that polling loops do
// not spin: at most a frame when the program drew since its last poll or
// an event ended that poll's wait (a loop that may still be at work), else
// until an event comes or the window has something to show (a blink).
// BLOCK: return only when a key is in the buffer (getch, which reads no
// mouse). A headless script that has ended stops the run with exit code 3.
void AwaitInput(Wait how);

// Called by delay(): the window keeps its events flowing while it waits.
void Sleep(unsigned ms);

// One line in the event log ("beep", "spawn true", "exit 0").
void Log(const std::string& line);

// What the window's close button does: the shell sets its orderly quit.
void SetCloseHandler(void (*handler)());

// Ends the run: logs "exit N", closes the window, exits the process.
[[noreturn]] void Exit(int code);

// Tests: every logged line is also appended to sink (null: stop).
void CaptureLog(std::vector<std::string>* sink);

}  // namespace pc::host
