// Printer Control "2 - Change printer options": a form that fills one of
// the settings record's four printer records from the printer list
// PRTFILES.DAT, chooses its resolution and the port, and selects it.
#pragma once

void PrinterOptionsMenu();
