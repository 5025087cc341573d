// The Printer Control menu: the printer line and the layout summary.
#pragma once
#include <string>

void PrinterControlMenu();

// What the menu shows after "Printer: ": the selected printer, its
// resolution and its port, or " <no printer selected>".
std::string PrinterLine();
