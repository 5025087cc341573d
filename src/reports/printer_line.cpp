#include "reports/printer_line.h"

#include <cstdio>
#include <cstring>

#include "reports/printer_records.h"
#include "state/settings.h"

namespace {

const std::string SHORTENED = "...";

}  // namespace

std::string PrinterLine() {
    if (std::strcmp(Settings.printerName, NO_PRINTER_NAME) == 0) return NO_PRINTER_NAME;
    // A selection outside the four records shows no resolution.
    unsigned dpiX = 0, dpiY = 0;
    if (Settings.selectedPrinter >= 0 && Settings.selectedPrinter < 4) {
        const Resolution dpi = StoredResolution(Settings.printers[Settings.selectedPrinter]);
        dpiX = unsigned(dpi.x);
        dpiY = unsigned(dpi.y);
    }
    char tail[64];
    std::snprintf(tail, sizeof tail, " at %u x %u dpi to %s", dpiX, dpiY,
                  PortName(SelectedPort(Settings.flags)));
    // The resolution and the port always show: a name too long for the
    // row gives way, ending in "...".
    return ShortenedName(Settings.printerName, PRINTER_LINE_MAX - std::strlen(tail)) + tail;
}

std::string ShortenedName(const std::string& name, size_t room) {
    if (name.size() <= room) return name;
    return name.substr(0, room > SHORTENED.size() ? room - SHORTENED.size() : 0) + SHORTENED;
}
