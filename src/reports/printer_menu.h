// The Printer Control menu: the printer line and the layout summary.
#pragma once
#include <string>

void PrinterControlMenu();

// What the menu shows after "Printer: ": the selected printer, its
// resolution and its port, or " <no printer selected>"; at most the 67
// cells to the frame, a long name shortened with "...".
std::string PrinterLine();

// A printer's name in at most `room` cells: cut, ending in "...", when it
// is longer.
std::string ShortenedName(const std::string& name, size_t room);
