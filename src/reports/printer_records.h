// The printers of the settings record: four records of 375 bytes, the one
// selected, and the port its output goes to (flags bits 1 to 4).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "state/settings.h"

// Resolutions a printout can be made at: 60 to 300 dots per inch each way
// in colour, up to 600 in grey, and neither way more than 4 times the
// other (the drawing's fixed-point steps divided by the dots' shape must
// stay within 16 bits).
constexpr int MIN_DPI = 60;
constexpr int MAX_COLOUR_DPI = 300;
constexpr int MAX_GREY_DPI = 600;
constexpr int MAX_DPI_RATIO = 4;
// The longest printer name of PRTFILES.DAT; the menus' printer line
// shortens a name that does not fit beside its resolution and port.
constexpr int MAX_PRINTER_NAME = 44;
// Resolutions a record keeps of those its printer offers.
constexpr int MAX_OFFERED = 16;

enum class Paper : uint8_t { LETTER = 1, A4 = 2 };

struct Resolution {
    int x, y;
    bool operator==(const Resolution&) const = default;
};

// What a printer record holds. Stored in this order: the name (NUL-
// terminated, so an empty record has a 0 first byte), the chosen
// resolution across and down, the paper (1 Letter, 2 A4), colour (1) or
// grey (0), the number of offered resolutions and their pairs; the rest is
// 0 (the description in printer_records.cpp places each field).
struct PrinterRecord {
    std::string name;
    Resolution dpi;
    Paper paper;
    bool colour;
    std::vector<Resolution> offered;
};

// Whether a resolution can be printed at, in colour or in grey.
bool ResolutionAllowed(Resolution r, bool colour);
// "72" for 72 x 72, else "120x72".
std::string ResolutionText(Resolution r);
// Reads "72", "120x72", "120 X 72"; false for anything else.
bool ParseResolution(const std::string& text, Resolution* r);

void EncodePrinterRecord(const PrinterRecord& p, uint8_t out[PRINTER_RECORD_SIZE]);
// False for an empty record and for one this program did not write (a
// name without its NUL, a resolution or paper it cannot print with).
bool DecodePrinterRecord(const uint8_t in[PRINTER_RECORD_SIZE], PrinterRecord* p);
// The resolution a record holds, whether or not the record can be used.
Resolution StoredResolution(const uint8_t record[PRINTER_RECORD_SIZE]);

// The selected printer: false, with `why` saying so, when none is
// selected or its record cannot be used.
bool SelectedPrinter(PrinterRecord* p, std::string* why);
// Record `index` (0 to 3) becomes the selected printer.
void SelectPrinter(int index, const PrinterRecord& p);

enum class PrinterPort { LPT1, LPT2, LPT3, PRN };
constexpr int PORT_COUNT = 4;
const char* PortName(PrinterPort port);
bool PortFromName(const std::string& name, PrinterPort* port);
// The port the flags mean: PRN when bit 4 is set, else LPT3, LPT2 by bits
// 3 and 2, else LPT1 (so a record with several bits set means one).
PrinterPort SelectedPort(uint16_t flags);
// The flags with exactly the port's bit of bits 1 to 4 set.
uint16_t FlagsWithPort(uint16_t flags, PrinterPort port);
