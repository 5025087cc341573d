// Program-wide state that start-up sets and every subsystem reads.
#pragma once
#include <cstdio>
#include <string>

// The program's name and version as the banner and the design screen show it.
inline constexpr char PROGRAM_TITLE[] = "Dorvane  Version 2.1";

extern std::FILE* ParamFile;         // the open parameter file, or null
extern std::string ParamFilePath;    // DVNPARM.PRM in the data directory
extern std::string PrinterListPath;  // PRTFILES.DAT in the data directory
extern std::FILE* PrinterStream;     // where printing goes
extern int MaxColour;                // the graphics driver's highest colour
extern int LabelFont;                // font for text on the graphics screen
extern int GraphicsAreaWidth;        // bounds of the graphics prompt boxes
extern int GraphicsAreaHeight;
