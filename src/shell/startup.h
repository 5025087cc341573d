// Everything before the main menu.
#pragma once
#include <string>
#include <vector>

// Banner, paths, drivers and font, settings record, graphics probe,
// mouse, cursor images, the layout of the previous run. dataDir holds the
// parameter file; switches are the DOS-style ones.
void Startup(const std::string& dataDir, const std::vector<std::string>& switches);

// What the command-line printouts need of the start-up, and no more: the
// paths, the printer font, an empty layout and the settings record, read
// and closed again (a missing one gives the defaults of a new record).
void BatchStartup(const std::string& dataDir);

// The default layout path: the current directory + "/NONAME.TRN".
std::string DefaultLayoutPath();

// The settings record has been read from the parameter file or made new:
// from then on a quit may write the parameter file.
extern bool SettingsRecordReady;

// The directory the program was started in, restored at exit.
extern std::string StartupDirectory;

// The private copy of the stroked font, kept for printing.
extern std::vector<unsigned char> PrinterFont;
