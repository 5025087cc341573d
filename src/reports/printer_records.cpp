#include "reports/printer_records.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "state/byte_codec.h"

namespace {

constexpr int NAME_FIELD = 52;
constexpr int DPI_X_AT = 52, DPI_Y_AT = 54, PAPER_AT = 56, COLOUR_AT = 57;
constexpr int OFFERED_COUNT_AT = 58, OFFERED_AT = 60;

constexpr const char* PORT_NAMES[PORT_COUNT] = {"LPT1", "LPT2", "LPT3", "PRN"};
constexpr uint16_t PORT_BITS = FLAG_LPT1 | FLAG_LPT2 | FLAG_LPT3 | FLAG_PRN;

bool Blank(char c) { return c == ' ' || c == '\t'; }

// A whole number of at most four digits.
bool ReadNumber(const std::string& text, size_t* at, int* value) {
    size_t start = *at;
    int v = 0;
    while (*at < text.size() && std::isdigit(static_cast<unsigned char>(text[*at])) && *at - start < 4)
        v = 10 * v + (text[(*at)++] - '0');
    if (*at == start) return false;
    *value = v;
    return true;
}

}  // namespace

bool ResolutionAllowed(Resolution r, bool colour) {
    int most = colour ? MAX_COLOUR_DPI : MAX_GREY_DPI;
    return r.x >= MIN_DPI && r.y >= MIN_DPI && r.x <= most && r.y <= most && r.x <= MAX_DPI_RATIO * r.y &&
           r.y <= MAX_DPI_RATIO * r.x;
}

std::string ResolutionText(Resolution r) {
    return r.x == r.y ? std::to_string(r.x) : std::to_string(r.x) + "x" + std::to_string(r.y);
}

bool ParseResolution(const std::string& text, Resolution* r) {
    size_t at = 0;
    while (at < text.size() && Blank(text[at])) ++at;
    Resolution v;
    if (!ReadNumber(text, &at, &v.x)) return false;
    while (at < text.size() && Blank(text[at])) ++at;
    v.y = v.x;
    if (at < text.size() && (text[at] == 'x' || text[at] == 'X')) {
        ++at;
        while (at < text.size() && Blank(text[at])) ++at;
        if (!ReadNumber(text, &at, &v.y)) return false;
    }
    while (at < text.size() && Blank(text[at])) ++at;
    if (at != text.size()) return false;
    *r = v;
    return true;
}

void EncodePrinterRecord(const PrinterRecord& p, uint8_t out[PRINTER_RECORD_SIZE]) {
    std::memset(out, 0, PRINTER_RECORD_SIZE);
    std::memcpy(out, p.name.data(), std::min<size_t>(p.name.size(), NAME_FIELD - 1));
    PutWordAt(out + DPI_X_AT, uint16_t(p.dpi.x));
    PutWordAt(out + DPI_Y_AT, uint16_t(p.dpi.y));
    out[PAPER_AT] = uint8_t(p.paper);
    out[COLOUR_AT] = p.colour ? 1 : 0;
    size_t n = std::min<size_t>(p.offered.size(), MAX_OFFERED);
    out[OFFERED_COUNT_AT] = uint8_t(n);
    for (size_t i = 0; i < n; ++i) {
        PutWordAt(out + OFFERED_AT + 4 * i, uint16_t(p.offered[i].x));
        PutWordAt(out + OFFERED_AT + 4 * i + 2, uint16_t(p.offered[i].y));
    }
}

bool DecodePrinterRecord(const uint8_t in[PRINTER_RECORD_SIZE], PrinterRecord* p) {
    if (in[0] == 0) return false;
    const void* nul = std::memchr(in, 0, NAME_FIELD);
    if (!nul) return false;
    PrinterRecord r;
    r.name.assign(reinterpret_cast<const char*>(in), static_cast<const uint8_t*>(nul) - in);
    r.dpi = {UWordAt(in + DPI_X_AT), UWordAt(in + DPI_Y_AT)};
    if (in[PAPER_AT] != uint8_t(Paper::LETTER) && in[PAPER_AT] != uint8_t(Paper::A4)) return false;
    r.paper = Paper(in[PAPER_AT]);
    if (in[COLOUR_AT] > 1) return false;
    r.colour = in[COLOUR_AT] == 1;
    if (!ResolutionAllowed(r.dpi, r.colour) || in[OFFERED_COUNT_AT] > MAX_OFFERED) return false;
    for (int i = 0; i < in[OFFERED_COUNT_AT]; ++i) {
        Resolution o = {UWordAt(in + OFFERED_AT + 4 * i), UWordAt(in + OFFERED_AT + 4 * i + 2)};
        if (ResolutionAllowed(o, r.colour)) r.offered.push_back(o);
    }
    *p = r;
    return true;
}

bool SelectedPrinter(PrinterRecord* p, std::string* why) {
    int index = Settings.selectedPrinter;
    if (std::strcmp(Settings.printerName, NO_PRINTER_NAME) == 0 || index < 0 || index > 3 ||
        Settings.printers[index][0] == 0) {
        *why = "No printer selected. Choose one with 2.";
        return false;
    }
    if (!DecodePrinterRecord(Settings.printers[index], p)) {
        *why = "The selected printer's record cannot be used. Choose a printer with 2.";
        return false;
    }
    return true;
}

void SelectPrinter(int index, const PrinterRecord& p) {
    EncodePrinterRecord(p, Settings.printers[index]);
    Settings.selectedPrinter = int16_t(index);
    CopyText(Settings.printerName, p.name.c_str());
}

const char* PortName(PrinterPort port) { return PORT_NAMES[int(port)]; }

bool PortFromName(const std::string& name, PrinterPort* port) {
    std::string upper;
    for (char c : name)
        if (!Blank(c)) upper += char(std::toupper(static_cast<unsigned char>(c)));
    for (int i = 0; i < PORT_COUNT; ++i)
        if (upper == PORT_NAMES[i]) {
            *port = PrinterPort(i);
            return true;
        }
    return false;
}

PrinterPort SelectedPort(uint16_t flags) {
    if (flags & FLAG_PRN) return PrinterPort::PRN;
    if (flags & FLAG_LPT3) return PrinterPort::LPT3;
    if (flags & FLAG_LPT2) return PrinterPort::LPT2;
    return PrinterPort::LPT1;
}

uint16_t FlagsWithPort(uint16_t flags, PrinterPort port) {
    static const uint16_t BITS[PORT_COUNT] = {FLAG_LPT1, FLAG_LPT2, FLAG_LPT3, FLAG_PRN};
    return uint16_t((flags & ~PORT_BITS) | BITS[int(port)]);
}
