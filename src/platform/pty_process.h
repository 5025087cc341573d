// One program in a pseudo-terminal of its own, as the command processor
// runs: its own session and process group, the terminal of a given size,
// TERM=xterm. Two threads wait for it, one for its output and one for its
// end, and call the wake function when either comes, so that the program's
// input wait needs no timer.
#pragma once
#include <cstddef>
#include <string>

namespace pc::pty {

// Starts program (found along PATH when it has no "/") with no arguments.
// False with the reason in why when it cannot be started.
bool Start(const std::string& program, int rows, int cols, std::string& why);
// Started and not yet taken back by Ended or Hangup.
bool Running();

// To the program's keyboard.
void Send(const char* bytes, size_t size);
// What the program wrote since the last call.
std::string TakeOutput();
// True once the program has ended (waitpid said so); status is then its
// exit status, or -1 when it was ended by a signal. The terminal is closed;
// what the program wrote before it ended is still there for TakeOutput.
bool Ended(int& status);

// Blocks until output waits or the program has ended, at most ms; true
// when one of them came.
bool Wait(unsigned ms);
// The user left: SIGHUP to the program's process group, SIGKILL when the
// program has not ended graceMs later; waits for the end.
void Hangup(unsigned graceMs);

// Called from the waiting threads when output or the end comes; null for
// none. Must be safe to call from any thread.
void SetWake(void (*wake)());

}  // namespace pc::pty
