// The printer line that both printer menus show: the selected printer,
// its resolution and its port.
#pragma once
#include <cstddef>
#include <string>

// The printer line starts at column 12 of a 78-cell working area.
constexpr size_t PRINTER_LINE_MAX = 78 - 12 + 1;

// What the menus show after "Printer: ": the selected printer, its
// resolution and its port, or " <no printer selected>"; at most the 67
// cells to the frame, a long name shortened with "...".
std::string PrinterLine();

// A printer's name in at most `room` cells: cut, ending in "...", when it
// is longer.
std::string ShortenedName(const std::string& name, size_t room);
