#include "reports/printer_list.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>

#include "platform/dos.h"
#include "state/program_state.h"

namespace {

constexpr size_t MAX_LIST_BYTES = 1 << 20;

const std::string DEFAULT_TEXT =
    "# Printers for Dorvane's Printer Control menu (option 2 chooses one).\n"
    "#\n"
    "# One printer a line, four fields separated by \"|\":\n"
    "#   name | resolutions | paper | colour\n"
    "# name         what the printer line shows, at most 44 characters\n"
    "# resolutions  the resolutions offered, separated by commas: 72 is\n"
    "#              72 x 72 dots per inch, 120x72 is 120 across and 72 down;\n"
    "#              60 to 300 dpi, with grey up to 600 dpi, and neither\n"
    "#              more than 4 times the other\n"
    "# paper        Letter or A4\n"
    "# colour       colour or grey\n"
    "# Each dot of the drawing is one dot on paper, so the lower the\n"
    "# resolution, the larger the picture.\n"
    "#\n"
    "# A port line sends a port's printouts elsewhere:\n"
    "#   port LPT2 | dir | /home/me/printouts\n"
    "#   port LPT1 | command | lp -d office\n"
    "# \"dir\" writes the file LAYOUT-1.pdf (-2, -3, ...) into that directory;\n"
    "# \"command\" runs the program with those arguments and the document's\n"
    "# file name added (words are separated by blanks, \"two words\" is one).\n"
    "# Without port lines LPT1 goes to the print queue (lp) and LPT2, LPT3\n"
    "# and PRN to a file beside the layout file.\n"
    "#\n"
    "# Blank lines and lines starting with \"#\" are passed over; a line that\n"
    "# cannot be read is skipped.\n"
    "\n"
    "PDF printer, Letter | 60, 72, 120, 150, 300 | Letter | colour\n"
    "PDF printer, A4     | 60, 72, 120, 150, 300 | A4     | colour\n";

std::string Trim(const std::string& s) {
    size_t a = 0, b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
    return s.substr(a, b - a);
}

std::string Lower(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        size_t end = s.find(sep, start);
        out.push_back(Trim(s.substr(start, end == std::string::npos ? std::string::npos : end - start)));
        if (end == std::string::npos) return out;
        start = end + 1;
    }
}

// Words separated by blanks; "two words" is one word. False for an
// unclosed quote.
bool Words(const std::string& s, std::vector<std::string>* out) {
    std::string word;
    bool inWord = false, quoted = false;
    for (char c : s) {
        if (c == '"') {
            quoted = !quoted;
            inWord = true;
        } else if (!quoted && (c == ' ' || c == '\t')) {
            if (inWord) out->push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (quoted) return false;
    if (inWord) out->push_back(word);
    return true;
}

bool ParsePrinter(const std::vector<std::string>& f, PrinterRecord* p) {
    if (f.size() != 4 || f[0].empty() || f[0].size() > size_t(MAX_PRINTER_NAME)) return false;
    for (char c : f[0])
        if (static_cast<unsigned char>(c) < 0x20) return false;
    std::string paper = Lower(f[2]), colour = Lower(f[3]);
    if (paper == "letter") p->paper = Paper::LETTER;
    else if (paper == "a4") p->paper = Paper::A4;
    else return false;
    if (colour == "colour" || colour == "color") p->colour = true;
    else if (colour == "grey" || colour == "gray") p->colour = false;
    else return false;
    p->name = f[0];
    p->offered.clear();
    for (const std::string& r : Split(f[1], ',')) {
        Resolution dpi;
        if (!ParseResolution(r, &dpi) || !ResolutionAllowed(dpi, p->colour)) return false;
        if (p->offered.size() == size_t(MAX_OFFERED)) return false;
        p->offered.push_back(dpi);
    }
    p->dpi = p->offered.front();
    return true;
}

// "port NAME | dir | PATH" or "port NAME | command | PROGRAM ARGS".
bool ParsePort(const std::vector<std::string>& f, PrinterList* list) {
    if (f.size() != 3) return false;
    PrinterPort port;
    if (!PortFromName(Trim(f[0].substr(4)), &port)) return false;
    PortRoute r;
    r.set = true;
    std::string kind = Lower(f[1]);
    if (kind == "dir") {
        if (f[2].empty()) return false;
        r.directory = f[2];
    } else if (kind == "command") {
        r.command = true;
        if (!Words(f[2], &r.argv) || r.argv.empty()) return false;
    } else {
        return false;
    }
    list->routes[int(port)] = r;
    return true;
}

}  // namespace

const std::string& DefaultPrinterListText() { return DEFAULT_TEXT; }

PrinterList ParsePrinterList(const std::string& text) {
    PrinterList list;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::string t = Trim(line);
        if (t.empty() || t[0] == '#') continue;
        std::vector<std::string> fields = Split(t, '|');
        bool isPort =
            Lower(t.substr(0, 4)) == "port" && t.size() > 4 && std::isspace(static_cast<unsigned char>(t[4]));
        bool ok;
        if (isPort) {
            ok = ParsePort(fields, &list);
        } else {
            PrinterRecord p;
            ok = ParsePrinter(fields, &p);
            if (ok) list.printers.push_back(p);
        }
        if (!ok) list.skipped++;
    }
    return list;
}

// A file that is there but cannot be read lends no printer and no port
// line: the defaults could print on the wrong paper or to the wrong place.
PrinterList Unreadable(const std::string& why) {
    PrinterList list;
    list.readable = false;
    list.problem = "PRTFILES.DAT cannot be read: " + why;
    return list;
}

PrinterList ReadPrinterList() {
    bool notRegular = false;
    errno = 0;
    if (std::FILE* in = pc::dos::OpenRegularFile(PrinterListPath, false, &notRegular)) {
        // A list is a few lines; what is beyond a megabyte is not read.
        std::string text(MAX_LIST_BYTES + 1, '\0');
        text.resize(std::fread(text.data(), 1, text.size(), in));
        int readError = std::ferror(in) ? (errno ? errno : EIO) : 0;
        std::fclose(in);
        if (readError) return Unreadable(std::strerror(readError));
        bool cut = text.size() > MAX_LIST_BYTES;
        if (cut) text.resize(MAX_LIST_BYTES);
        PrinterList list = ParsePrinterList(text);
        if (cut) list.problem = "PRTFILES.DAT is longer than a megabyte: the rest is not read.";
        return list;
    }
    int openError = errno ? errno : EIO;
    if (notRegular)
        return Unreadable(openError == EISDIR ? std::strerror(EISDIR) : "it is not a regular file");
    if (openError != ENOENT && openError != ENOTDIR) return Unreadable(std::strerror(openError));
    // None there: the defaults, written for the user to edit.
    PrinterList list = ParsePrinterList(DEFAULT_TEXT);
    if (pc::dos::ReplaceFile(PrinterListPath, DEFAULT_TEXT)) list.written = true;
    else list.problem = std::string("PRTFILES.DAT cannot be written: ") + std::strerror(errno);
    return list;
}
