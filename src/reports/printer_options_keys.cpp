#include "reports/printer_options_keys.h"

#include <algorithm>
#include <cctype>

#include "reports/printer_records.h"
#include "state/settings.h"
#include "ui/keys.h"

namespace {

std::string Trim(const char* s) {
    std::string t = s;
    size_t a = t.find_first_not_of(' '), b = t.find_last_not_of(' ');
    return a == std::string::npos ? std::string() : t.substr(a, b - a + 1);
}

void Show(char* buffer, int width, const std::string& text) {
    for (int i = 0; i < width; i++) buffer[i] = size_t(i) < text.size() ? text[size_t(i)] : ' ';
    buffer[width] = '\0';
}

// The list's printer that a record was filled from, by its name.
int ListIndexOf(const PrinterList& list, const PrinterRecord& p) {
    for (size_t i = 0; i < list.printers.size(); ++i)
        if (list.printers[i].name == p.name) return int(i);
    return -1;
}

// Checks the fields; on success the record is filled and selected and the
// port set. Else the message says why and the failing field is returned.
int Apply(const PrinterOptionsState& t, const PrinterList& list, std::string* message) {
    std::string record = Trim(t.record), printer = Trim(t.printer);
    if (record.size() != 1 || record[0] < '1' || record[0] > '0' + OPTIONS_RECORD_COUNT) {
        *message = "Invalid printer record: 1 to 4";
        return F_RECORD;
    }
    int index = record[0] - '1';
    PrinterRecord chosen;
    if (printer.empty()) {
        if (!DecodePrinterRecord(Settings.printers[index], &chosen)) {
            *message = "Printer record " + record + " is empty: choose a printer of the list.";
            return F_PRINTER;
        }
    } else {
        int n = 0;
        for (char c : printer) n = std::isdigit(static_cast<unsigned char>(c)) ? 10 * n + (c - '0') : -1000;
        if (n < 1 || n > int(list.printers.size())) {
            *message = !list.readable ? CutToWidth(list.problem)
                       : list.printers.empty()
                           ? "PRTFILES.DAT holds no printer."
                           : "Invalid printer: 1 to " + std::to_string(list.printers.size());
            return F_PRINTER;
        }
        chosen = list.printers[size_t(n - 1)];
    }
    Resolution dpi;
    std::vector<Resolution> offered =
        chosen.offered.empty() ? std::vector<Resolution>{chosen.dpi} : chosen.offered;
    if (!ParseResolution(Trim(t.resolution), &dpi)
        || std::find(offered.begin(), offered.end(), dpi) == offered.end()) {
        *message = CutToWidth("Resolutions offered: " + OfferedText(offered) + " dpi");
        return F_RESOLUTION;
    }
    PrinterPort port;
    if (!PortFromName(Trim(t.port), &port)) {
        *message = "Invalid port: LPT1, LPT2, LPT3 or PRN";
        return F_PORT;
    }
    chosen.dpi = dpi;
    SelectPrinter(index, chosen);
    Settings.flags = FlagsWithPort(Settings.flags, port);
    *message = "Printer record " + record + " selected.";
    return -1;
}

}  // namespace

std::string CutToWidth(std::string s, size_t width) {
    if (s.size() > width) s.resize(width);
    return s;
}

std::string OfferedText(const std::vector<Resolution>& offered) {
    std::string text;
    for (const Resolution& r : offered) text += (text.empty() ? "" : ", ") + ResolutionText(r);
    return text;
}

PrinterOptionsState OpeningPrinterOptions(const PrinterList& list) {
    PrinterOptionsState s;
    int index = Settings.selectedPrinter >= 0 && Settings.selectedPrinter < OPTIONS_RECORD_COUNT
                    ? Settings.selectedPrinter
                    : 0;
    PrinterRecord current;
    bool filled = DecodePrinterRecord(Settings.printers[index], &current);
    int fromList = filled ? ListIndexOf(list, current) : (list.printers.empty() ? -1 : 0);
    Show(s.record, OPTIONS_FIELD_WIDTH[F_RECORD], std::to_string(index + 1));
    Show(s.printer, OPTIONS_FIELD_WIDTH[F_PRINTER],
         fromList >= 0 && !filled ? std::to_string(fromList + 1) : "");
    Resolution dpi = {72, 72};
    if (filled) dpi = current.dpi;
    else if (fromList >= 0) {
        const std::vector<Resolution>& offered = list.printers[size_t(fromList)].offered;
        if (std::find(offered.begin(), offered.end(), dpi) == offered.end()) dpi = offered.front();
    }
    Show(s.resolution, OPTIONS_FIELD_WIDTH[F_RESOLUTION], ResolutionText(dpi));
    Show(s.port, OPTIONS_FIELD_WIDTH[F_PORT], PortName(SelectedPort(Settings.flags)));
    return s;
}

OptionsAction PrinterOptionsKey(PrinterOptionsState& s, const PrinterList& list, int key) {
    if (key == KEY_ESC || key == -1) return OptionsAction::LEAVE;
    s.message = " ";
    s.firstField = F_RECORD;
    if (key == 1) return OptionsAction::HELP;  // F1
    if (key != KEY_ENTER) return OptionsAction::BEEP;
    int failed = Apply(s, list, &s.message);
    if (failed >= 0) {
        s.firstField = failed;
        return OptionsAction::BEEP;
    }
    Show(s.printer, OPTIONS_FIELD_WIDTH[F_PRINTER], "");
    return OptionsAction::STAY;
}
