#include "reports/printer_options.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "reports/printer_line.h"
#include "reports/printer_list.h"
#include "reports/printer_options_keys.h"
#include "reports/printer_records.h"
#include "state/colour_set.h"
#include "state/settings.h"
#include "ui/help.h"
#include "ui/keyboard.h"
#include "ui/menu.h"

namespace {

constexpr int RECORD_COUNT = OPTIONS_RECORD_COUNT;
constexpr int LIST_ROWS = 6;         // printers of the list shown, from row 11
constexpr size_t LIST_WIDTH = 75;    // the lines from column 4 to the frame
constexpr size_t MESSAGE_SIZE = 79;  // the working area's width and the NUL

std::string PaperText(const PrinterRecord& p) {
    return std::string(p.paper == Paper::A4 ? "A4" : "Letter") + ", " + (p.colour ? "colour" : "grey");
}

std::string RecordLine(int index) {
    char head[8];
    bool selected =
        Settings.selectedPrinter == index && std::strcmp(Settings.printerName, NO_PRINTER_NAME) != 0;
    std::snprintf(head, sizeof head, "%d %c ", index + 1, selected ? '*' : ' ');
    PrinterRecord p;
    if (Settings.printers[index][0] == 0) return std::string(head) + "<empty>";
    if (!DecodePrinterRecord(Settings.printers[index], &p))
        return std::string(head) + "<a record this program cannot use>";
    char dpi[32];
    std::snprintf(dpi, sizeof dpi, " at %d x %d dpi, ", p.dpi.x, p.dpi.y);
    const std::string tail = dpi + PaperText(p);
    return head + ShortenedName(p.name, LIST_WIDTH - std::strlen(head) - tail.size()) + tail;
}

std::string ListLine(const PrinterList& list, int i) {
    const PrinterRecord& p = list.printers[size_t(i)];
    char head[8];
    std::snprintf(head, sizeof head, "%2d  ", i + 1);
    return CutToWidth(head + p.name + ": " + OfferedText(p.offered) + " dpi, " + PaperText(p), LIST_WIDTH);
}

std::string ListMessage(const PrinterList& list) {
    if (!list.problem.empty()) return CutToWidth(list.problem);
    if (list.skipped == 1) return "1 line of PRTFILES.DAT could not be read and was skipped.";
    if (list.skipped > 1)
        return std::to_string(list.skipped) + " lines of PRTFILES.DAT could not be read and were skipped.";
    if (list.written) return "PRTFILES.DAT written with the default printers.";
    return " ";
}

// Row i of the list: a printer, the count of those not shown, or why
// there are none. The message line is cleared by the next key: the list
// keeps saying why it is empty.
std::string ListRow(const PrinterList& list, int i) {
    int count = int(list.printers.size());
    if (i == 0 && count == 0) return list.readable ? "<none>" : CutToWidth(list.problem, LIST_WIDTH);
    if (i < LIST_ROWS && i < count) return ListLine(list, i);
    if (i == LIST_ROWS && count > LIST_ROWS)
        return "... and " + std::to_string(count - LIST_ROWS) + " more (numbers up to "
               + std::to_string(count) + ")";
    return "";
}

}  // namespace

void PrinterOptionsMenu() {
    PrinterList list = ReadPrinterList();
    // The fields start from the selected record.
    PrinterOptionsState s = OpeningPrinterOptions(list);
    s.message = ListMessage(list);
    char message[MESSAGE_SIZE] = "";
    std::string printerLine, records[RECORD_COUNT], printers[LIST_ROWS + 1];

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
    MenuField fields[OPTIONS_FIELD_COUNT] = {
        {25, 18, 1, 1, field, s.record},
        {25, 19, 2, 1, field, s.printer},
        {25, 20, 7, 1, field, s.resolution},
        {25, 21, 4, 1, field, s.port},
    };
    MenuDescriptor form = {1, 1, 80, 24, 3, " Printer Options ", frame};

    for (;;) {
        CopyText(message, s.message.c_str());
        LinkMenu(form, menuTexts, fields, size_t(s.firstField));
        printerLine = PrinterLine();
        line.text = printerLine.c_str();
        for (int i = 0; i < RECORD_COUNT; ++i) {
            records[i] = RecordLine(i);
            recordTexts[i].text = records[i].c_str();
        }
        for (int i = 0; i <= LIST_ROWS; ++i) {
            printers[i] = ListRow(list, i);
            listTexts[i].text = printers[i].c_str();
        }
        const OptionsAction action = PrinterOptionsKey(s, list, RunMenu(&form));
        if (action == OptionsAction::LEAVE) break;
        MarkForRefresh(form);
        MarkForRefresh(messageLine);
        MarkForRefresh(line);
        for (MenuText& t : recordTexts) MarkForRefresh(t);
        if (action == OptionsAction::HELP) ShowHelp("Printer Options");
        if (action == OptionsAction::BEEP) Beep();
    }
}
