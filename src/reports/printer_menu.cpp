#include "reports/printer_menu.h"

// The printer control menu comes with the layout summary; until then the
// item returns to the main menu at once.
void PrinterControlMenu() {}
