// The Printer Control menu: the printer line and the layout summary.
#pragma once

void PrinterControlMenu();
