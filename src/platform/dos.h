// DOS services: directories, the clock, printer devices, the command
// processor.
#pragma once
#include <cstdio>
#include <ctime>
#include <string>

namespace pc::dos {

std::string CurrentDirectory();          // absolute, no trailing "/" except the root
bool ChangeDirectory(const std::string& path);

// The date and time: the host clock, or the virtual clock of --clock, which
// advances with delay().
std::time_t Now();
void SetVirtualClock(std::time_t start);  // makes the clock virtual
void AdvanceVirtualClock(unsigned ms);

// Where the printer devices are written: a directory set at start-up.
void SetPrinterDirectory(const std::string& dir);
// "LPT1", "LPT2", "LPT3", "PRN": a stream opened for appending, or null.
std::FILE* OpenPrinterDevice(const char* name);

// Runs the command processor and waits for it; returns its exit status, or
// -1 when it could not be run.
int RunCommandProcessor();

}  // namespace pc::dos
