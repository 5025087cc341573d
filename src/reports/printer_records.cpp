#include "reports/printer_records.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "state/byte_codec.h"

namespace {

// The fields of a stored record; the bytes behind them are 0.
struct PrinterFields {
    char name[52];  // NUL-terminated
    uint16_t dpiX, dpiY;
    uint8_t paper;
    uint8_t colour;
    uint8_t offeredCount;
    uint8_t unused;
    uint16_t offered[2 * MAX_OFFERED];  // across, down, across, ...
};

constexpr void Describe(auto& io, RecordOf<PrinterFields> auto& f) {
    io.Bytes(f.name, sizeof f.name);
    io.U16(f.dpiX);
    io.U16(f.dpiY);
    io.U8(f.paper);
    io.U8(f.colour);
    io.U8(f.offeredCount);
    io.U8(f.unused);
    io.U16s(f.offered);
}

constexpr size_t FIELDS_SIZE = RecordSize<PrinterFields>();
static_assert(FIELDS_SIZE <= PRINTER_RECORD_SIZE);
static_assert(FieldOffset(&PrinterFields::dpiX) == 52, "where the records of earlier files hold it");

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
    return r.x >= MIN_DPI && r.y >= MIN_DPI && r.x <= most && r.y <= most && r.x <= MAX_DPI_RATIO * r.y
           && r.y <= MAX_DPI_RATIO * r.x;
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
    PrinterFields f{};
    std::memcpy(f.name, p.name.data(), std::min(p.name.size(), sizeof f.name - 1));
    f.dpiX = uint16_t(p.dpi.x);
    f.dpiY = uint16_t(p.dpi.y);
    f.paper = uint8_t(p.paper);
    f.colour = p.colour ? 1 : 0;
    size_t n = std::min<size_t>(p.offered.size(), MAX_OFFERED);
    f.offeredCount = uint8_t(n);
    for (size_t i = 0; i < n; ++i) {
        f.offered[2 * i] = uint16_t(p.offered[i].x);
        f.offered[2 * i + 1] = uint16_t(p.offered[i].y);
    }
    EncodeRecord(f, out);
    std::memset(out + FIELDS_SIZE, 0, PRINTER_RECORD_SIZE - FIELDS_SIZE);
}

bool DecodePrinterRecord(const uint8_t in[PRINTER_RECORD_SIZE], PrinterRecord* p) {
    PrinterFields f;
    DecodeRecord(in, f);
    if (f.name[0] == 0) return false;
    const void* nul = std::memchr(f.name, 0, sizeof f.name);
    if (!nul) return false;
    PrinterRecord r;
    r.name.assign(f.name, static_cast<const char*>(nul) - f.name);
    r.dpi = {f.dpiX, f.dpiY};
    if (f.paper != uint8_t(Paper::LETTER) && f.paper != uint8_t(Paper::A4)) return false;
    r.paper = Paper(f.paper);
    if (f.colour > 1) return false;
    r.colour = f.colour == 1;
    if (!ResolutionAllowed(r.dpi, r.colour) || f.offeredCount > MAX_OFFERED) return false;
    for (int i = 0; i < f.offeredCount; ++i) {
        Resolution o = {f.offered[2 * i], f.offered[2 * i + 1]};
        if (ResolutionAllowed(o, r.colour)) r.offered.push_back(o);
    }
    *p = r;
    return true;
}

Resolution StoredResolution(const uint8_t record[PRINTER_RECORD_SIZE]) {
    PrinterFields f;
    DecodeRecord(record, f);
    return {f.dpiX, f.dpiY};
}

bool SelectedPrinter(PrinterRecord* p, std::string* why) {
    int index = Settings.selectedPrinter;
    if (std::strcmp(Settings.printerName, NO_PRINTER_NAME) == 0 || index < 0 || index > 3
        || Settings.printers[index][0] == 0) {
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
