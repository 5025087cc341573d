// Start-up, the main menu and the orderly quit.
#pragma once
#include <string>
#include <vector>

// Everything before the main menu: banner, paths, drivers and font,
// settings record, graphics probe, printer, mouse, cursor images.
// dataDir holds the parameter file; switches are the DOS-style ones.
void Startup(const std::string& dataDir, const std::vector<std::string>& switches);

// "-m" / "+m", any case; anything else prints the invalid-switch text and
// waits for a key.
void ParseSwitches(const std::vector<std::string>& switches);

// The main menu's loop; returns at quit.
void MainMenu();

// The main menu's descriptor in the colours in force (benchmarks, tests).
struct MenuDescriptor;
MenuDescriptor* MainMenuDescriptor();

// Writes the parameter file, restores the screen and the directory.
void Shutdown();

// The main menu's message line (81 characters with the NUL).
extern char MainMenuMessage[81];
void SetMainMenuMessage(const std::string& text);

// Text on the screen as DOS printed it: "\n" starts a new line.
void DosPrint(const std::string& text);

// The default layout path: the current directory + "/NONAME.TRN".
std::string DefaultLayoutPath();

// The directory the program was started in, restored at exit.
extern std::string StartupDirectory;

// The private copy of the stroked font, kept for printing.
extern std::vector<unsigned char> PrinterFont;
