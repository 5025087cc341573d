// What a key does on the Printer Options form, apart from the screen: the
// fields' texts, the message and the field the editing starts at. Enter
// checks the fields and fills and selects the printer record they make.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "reports/printer_list.h"

constexpr int OPTIONS_RECORD_COUNT = 4;    // the settings record's printer records
constexpr size_t OPTIONS_LINE_WIDTH = 76;  // the form's texts stop short of the frame

enum PrinterOptionsField { F_RECORD, F_PRINTER, F_RESOLUTION, F_PORT, OPTIONS_FIELD_COUNT };
constexpr int OPTIONS_FIELD_WIDTH[OPTIONS_FIELD_COUNT] = {1, 2, 7, 4};

struct PrinterOptionsState {
    // The fields' buffers, each its width and a NUL.
    char record[2], printer[3], resolution[8], port[5];
    std::string message;
    int firstField = F_RECORD;  // where the next round's editing starts
};

// The fields as the form opens: the selected record, for an empty one the
// list's first printer, the record's resolution (72 dpi for a printer of
// the list that offers it) and the port. The message is left empty.
PrinterOptionsState OpeningPrinterOptions(const PrinterList& list);

enum class OptionsAction { STAY, BEEP, HELP, LEAVE };

// The key that ended the form's fields (Enter, Esc, F1 as 1, -1 when the
// form did not fit).
OptionsAction PrinterOptionsKey(PrinterOptionsState& s, const PrinterList& list, int key);

// A text cut to the room it has.
std::string CutToWidth(std::string s, size_t width = OPTIONS_LINE_WIDTH);
// "72 x 72, 144 x 144": the resolutions a printer offers.
std::string OfferedText(const std::vector<Resolution>& offered);
