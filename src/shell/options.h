// Our own command-line options, taken out before the DOS-style switches.
#pragma once
#include <string>
#include <vector>

struct RunOptions {
    std::string home;        // --home DIR
    std::string chdir;       // --chdir DIR: where the run starts
    std::string adapter;     // --adapter NAME
    bool headless = false;
    std::string script;
    std::string log;
    std::string clock;       // "YYYY-MM-DD HH:MM:SS"
    bool help = false;
    bool version = false;
    std::vector<std::string> switches;  // what is left, for ParseSwitches
};

// Returns false with a message when an option is malformed.
bool ParseOptions(int argc, char** argv, RunOptions& out, std::string& error);

// The adapter number for an --adapter name (-1 for "none"); false when
// the name is unknown.
bool AdapterFromName(const std::string& name, int& driver);

// The data directory: --home, $DORVANE_HOME, the executable's directory
// when it holds DVNPARM.PRM, else $XDG_CONFIG_HOME/dorvane (created).
std::string DataDirectory(const RunOptions& options, const char* argv0);

// The directory of --chdir, a leading "~" standing for $HOME as a shell
// would have it: a desktop entry starts the program without a shell.
std::string StartDirectory(const std::string& dir);

void PrintUsage();
