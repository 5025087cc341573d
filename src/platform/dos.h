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
// Whether OpenPrinterDevice would succeed, without creating the file.
bool PrinterDeviceWritable(const char* name);
// The file behind a printer device name, empty for an unknown name.
std::string PrinterDevicePath(const char* name);

// Writes a file's new contents whole or not at all: to a temporary file
// NAME.dvn-tmp-XXXXXX in the same directory, locked (flock) while it is
// written, to the disk, then renamed over the old file, whose mode it
// keeps. Links are followed to the file they name, except a link that
// another user made in a world-writable sticky directory. A file that is
// not a regular file, has no write bit or may not be written by us, or is
// immutable or append-only is never replaced. After the rename the stale
// temporaries of the same file (older than a minute, their lock free) are
// removed. False with errno set and ReplaceFailureText telling why (for
// "Cannot save ...: " + the text); the old file is then untouched.
// replaced, when given, receives the path of the file that was written.
bool ReplaceFile(const std::string& path, const std::string& image, std::string* replaced = nullptr);
const std::string& ReplaceFailureText();
// The stale temporaries of the file at target (no link), as above.
void RemoveStaleTemporaries(const std::string& target);

// Opens a file for reading, or reading and writing when update is set,
// without ever blocking, and only when it is a regular file: a FIFO, a
// device or a directory is refused (notRegular then set, errno EISDIR or
// EINVAL). Null with errno set on failure.
std::FILE* OpenRegularFile(const std::string& path, bool update, bool* notRegular = nullptr);

// Runs the command processor and waits for it; returns its exit status, or
// -1 when it could not be run. In the window: $SHELL, else /bin/sh, on the
// terminal the program was started from. Headless: $DORVANE_SHELL (a
// program found along PATH, standard input /dev/null), else nothing. The
// log gets "spawn COMMAND", or "spawn none" when nothing runs.
int RunCommandProcessor();

// Standard output as DOS shows it on the text screen: the whole screen,
// "\n" starts a new line at column 1, the screen scrolls at the bottom;
// characters keep the attributes of their cells. Moves the cursor.
int ScreenPrintf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void ScreenPuts(const char* s);

}  // namespace pc::dos
