#include "reports/printer_options.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "reports/printer_line.h"
#include "reports/printer_list.h"
#include "reports/printer_records.h"
#include "state/colour_set.h"
#include "state/settings.h"
#include "ui/help.h"
#include "ui/keyboard.h"
#include "ui/menu.h"

namespace {

constexpr int RECORD_COUNT = 4;
constexpr int LIST_ROWS = 6;          // printers of the list shown, from row 11
constexpr size_t LINE_WIDTH = 76;     // texts stop short of the frame
constexpr size_t LIST_WIDTH = 75;     // the lines from column 4 to the frame
constexpr size_t MESSAGE_SIZE = 79;   // the working area's width and the NUL

enum { F_RECORD, F_PRINTER, F_RESOLUTION, F_PORT, FIELD_COUNT };
constexpr int FIELD_WIDTH[FIELD_COUNT] = {1, 2, 7, 4};

std::string Trim(const char* s) {
    std::string t = s;
    size_t a = t.find_first_not_of(' '), b = t.find_last_not_of(' ');
    return a == std::string::npos ? std::string() : t.substr(a, b - a + 1);
}

void Show(char* buffer, int width, const std::string& text) {
    for (int i = 0; i < width; i++) buffer[i] = size_t(i) < text.size() ? text[size_t(i)] : ' ';
    buffer[width] = '\0';
}

std::string Cut(std::string s, size_t width = LINE_WIDTH) {
    if (s.size() > width) s.resize(width);
    return s;
}

std::string Offered(const std::vector<Resolution>& offered) {
    std::string text;
    for (const Resolution& r : offered) text += (text.empty() ? "" : ", ") + ResolutionText(r);
    return text;
}

std::string PaperText(const PrinterRecord& p) {
    return std::string(p.paper == Paper::A4 ? "A4" : "Letter") + ", " + (p.colour ? "colour" : "grey");
}

std::string RecordLine(int index) {
    char head[8];
    bool selected = Settings.selectedPrinter == index && std::strcmp(Settings.printerName, NO_PRINTER_NAME) != 0;
    std::snprintf(head, sizeof head, "%d %c ", index + 1, selected ? '*' : ' ');
    PrinterRecord p;
    if (Settings.printers[index][0] == 0) return std::string(head) + "<empty>";
    if (!DecodePrinterRecord(Settings.printers[index], &p)) return std::string(head) + "<a record this program cannot use>";
    char dpi[32];
    std::snprintf(dpi, sizeof dpi, " at %d x %d dpi, ", p.dpi.x, p.dpi.y);
    const std::string tail = dpi + PaperText(p);
    return head + ShortenedName(p.name, LIST_WIDTH - std::strlen(head) - tail.size()) + tail;
}

std::string ListLine(const PrinterList& list, int i) {
    const PrinterRecord& p = list.printers[size_t(i)];
    char head[8];
    std::snprintf(head, sizeof head, "%2d  ", i + 1);
    return Cut(head + p.name + ": " + Offered(p.offered) + " dpi, " + PaperText(p), LIST_WIDTH);
}

std::string ListMessage(const PrinterList& list) {
    if (!list.problem.empty()) return Cut(list.problem);
    if (list.skipped == 1) return "1 line of PRTFILES.DAT could not be read and was skipped.";
    if (list.skipped > 1)
        return std::to_string(list.skipped) + " lines of PRTFILES.DAT could not be read and were skipped.";
    if (list.written) return "PRTFILES.DAT written with the default printers.";
    return " ";
}

// The list's printer that a record was filled from, by its name.
int ListIndexOf(const PrinterList& list, const PrinterRecord& p) {
    for (size_t i = 0; i < list.printers.size(); ++i)
        if (list.printers[i].name == p.name) return int(i);
    return -1;
}

struct FieldTexts {
    char record[2], printer[3], resolution[8], port[5];
};

// Checks the fields; on success the record is filled and selected and the
// port set. Else the message says why and the failing field is returned.
int Apply(const FieldTexts& t, const PrinterList& list, std::string* message) {
    std::string record = Trim(t.record), printer = Trim(t.printer);
    if (record.size() != 1 || record[0] < '1' || record[0] > '0' + RECORD_COUNT) {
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
            *message = !list.readable         ? Cut(list.problem)
                       : list.printers.empty() ? "PRTFILES.DAT holds no printer."
                                               : "Invalid printer: 1 to " + std::to_string(list.printers.size());
            return F_PRINTER;
        }
        chosen = list.printers[size_t(n - 1)];
    }
    Resolution dpi;
    std::vector<Resolution> offered = chosen.offered.empty() ? std::vector<Resolution>{chosen.dpi} : chosen.offered;
    if (!ParseResolution(Trim(t.resolution), &dpi) || std::find(offered.begin(), offered.end(), dpi) == offered.end()) {
        *message = Cut("Resolutions offered: " + Offered(offered) + " dpi");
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

void PrinterOptionsMenu() {
    PrinterList list = ReadPrinterList();
    char message[MESSAGE_SIZE] = "";
    CopyText(message, ListMessage(list).c_str());
    std::string printerLine, records[RECORD_COUNT], printers[LIST_ROWS + 1];
    FieldTexts texts;

    const uint8_t item = Colours.attrMenuItem, frame = Colours.attrMenuFrame;
    // The record and list rows get their lines on each round.
    static_assert(RECORD_COUNT == 4 && LIST_ROWS == 6, "one row of the table each");
    MenuText menuTexts[] = {
        {1, 1, Colours.attrMessage, message},
        {3, 2, item, "Printer: "},
        {12, 2, frame, ""},
        {3, 4, frame, "Printer records:"},
        {4, 5, item, ""},
        {4, 6, item, ""},
        {4, 7, item, ""},
        {4, 8, item, ""},
        {3, 10, frame, "Printers in PRTFILES.DAT:"},
        {4, 11, item, ""},
        {4, 12, item, ""},
        {4, 13, item, ""},
        {4, 14, item, ""},
        {4, 15, item, ""},
        {4, 16, item, ""},
        {4, 17, item, ""},
        {3, 18, item, "Printer record (1-4):"},
        {3, 19, item, "Printer of the list:        (blank: as the record is)"},
        {3, 20, item, "Resolution (dpi):"},
        {3, 21, item, "Port:                       (LPT1, LPT2, LPT3, PRN)"},
        {2, 22, frame, "ENTER-apply TAB-next field F1-Help ESC-previous menu"},
        {63, 18, 0, nullptr},
    };
    MenuText &messageLine = menuTexts[0], &line = menuTexts[2];
    const std::span<MenuText> recordTexts(menuTexts + 4, RECORD_COUNT);
    const std::span<MenuText> listTexts(menuTexts + 9, LIST_ROWS + 1);

    const uint8_t field = Colours.attrField;
    MenuField fields[FIELD_COUNT] = {
        {25, 18, 1, 1, field, texts.record},
        {25, 19, 2, 1, field, texts.printer},
        {25, 20, 7, 1, field, texts.resolution},
        {25, 21, 4, 1, field, texts.port},
    };
    MenuDescriptor form = {1, 1, 80, 24, 3, " Printer Options ", frame};
    LinkMenu(form, menuTexts, fields, F_RECORD);

    // The fields start from the selected record.
    int index = Settings.selectedPrinter >= 0 && Settings.selectedPrinter < RECORD_COUNT ? Settings.selectedPrinter : 0;
    PrinterRecord current;
    bool filled = DecodePrinterRecord(Settings.printers[index], &current);
    int fromList = filled ? ListIndexOf(list, current) : (list.printers.empty() ? -1 : 0);
    Show(texts.record, FIELD_WIDTH[F_RECORD], std::to_string(index + 1));
    Show(texts.printer, FIELD_WIDTH[F_PRINTER], fromList >= 0 && !filled ? std::to_string(fromList + 1) : "");
    // A printer from the list starts at 72 dpi when it offers it.
    Resolution dpi = {72, 72};
    if (filled)
        dpi = current.dpi;
    else if (fromList >= 0) {
        const std::vector<Resolution>& offered = list.printers[size_t(fromList)].offered;
        if (std::find(offered.begin(), offered.end(), dpi) == offered.end()) dpi = offered.front();
    }
    Show(texts.resolution, FIELD_WIDTH[F_RESOLUTION], ResolutionText(dpi));
    Show(texts.port, FIELD_WIDTH[F_PORT], PortName(SelectedPort(Settings.flags)));

    for (;;) {
        printerLine = PrinterLine();
        line.text = printerLine.c_str();
        for (int i = 0; i < RECORD_COUNT; ++i) {
            records[i] = RecordLine(i);
            recordTexts[i].text = records[i].c_str();
        }
        for (int i = 0; i <= LIST_ROWS; ++i) {
            int count = int(list.printers.size());
            printers[i] = i < LIST_ROWS && i < count ? ListLine(list, i)
                          : i == LIST_ROWS && count > LIST_ROWS
                              ? "... and " + std::to_string(count - LIST_ROWS) + " more (numbers up to " +
                                    std::to_string(count) + ")"
                              : "";
            // The message line is cleared by the next key: the list keeps
            // saying why it is empty.
            if (i == 0 && count == 0) printers[i] = list.readable ? "<none>" : Cut(list.problem, LIST_WIDTH);
            listTexts[i].text = printers[i].c_str();
        }
        int key = RunMenu(&form);
        if (key == KEY_ESC || key == -1) break;
        MarkForRefresh(form);
        MarkForRefresh(messageLine);
        MarkForRefresh(line);
        for (MenuText& t : recordTexts) MarkForRefresh(t);
        CopyText(message, " ");
        LinkMenu(form, menuTexts, fields, F_RECORD);
        if (key == 1) {  // F1
            ShowHelp("Printer Options");
            continue;
        }
        if (key != KEY_ENTER) {
            Beep();
            continue;
        }
        std::string said;
        int failed = Apply(texts, list, &said);
        CopyText(message, said.c_str());
        if (failed >= 0) {
            LinkMenu(form, menuTexts, fields, size_t(failed));
            Beep();
        } else {
            Show(texts.printer, FIELD_WIDTH[F_PRINTER], "");
        }
    }
}
