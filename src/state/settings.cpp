#include "state/settings.h"

#include <cstring>

#include "platform/cp437.h"
#include "state/byte_codec.h"

SettingsRecord Settings;
std::string LayoutPath;

void CopyText(char* dst, size_t size, const char* src) {
    size_t n = strnlen(src, size - 1);
    std::memcpy(dst, src, n);
    std::memset(dst + n, 0, size - n);
}

void EncodeSettings(const SettingsRecord& s, uint8_t out[SETTINGS_RECORD_SIZE]) {
    ByteWriter w{out};
    w.Bytes(s.name, sizeof s.name);
    w.Word(s.versionMajor);
    w.Word(s.versionMinor);
    w.Word(s.graphDriver);
    w.Word(s.graphMode);
    w.Word(s.pixelAspectBase);
    w.Word(s.pixelAspect);
    w.Bytes(s.colourScheme, sizeof s.colourScheme);
    w.Word(s.selectedPrinter);
    w.Bytes(s.printerName, sizeof s.printerName);
    w.Bytes(s.printers, sizeof s.printers);
    for (int16_t v : s.layoutExtra) w.Word(v);
    w.Word(s.workWidthFt);
    w.Word(s.workDepthFt);
    w.Word(s.railCount);
    w.Word(s.railSeparation);
    w.Bytes(s.layoutPath, sizeof s.layoutPath);
    w.UWord(s.flags);
}

void DecodeSettings(const uint8_t in[SETTINGS_RECORD_SIZE], SettingsRecord& s) {
    ByteReader r{in};
    r.Text(s.name, sizeof s.name);
    s.versionMajor = r.Word();
    s.versionMinor = r.Word();
    s.graphDriver = r.Word();
    s.graphMode = r.Word();
    s.pixelAspectBase = r.Word();
    s.pixelAspect = r.Word();
    r.Text(s.colourScheme, sizeof s.colourScheme);
    s.selectedPrinter = r.Word();
    r.Text(s.printerName, sizeof s.printerName);
    r.Bytes(s.printers, sizeof s.printers);
    for (int16_t& v : s.layoutExtra) v = r.Word();
    s.workWidthFt = r.Word();
    s.workDepthFt = r.Word();
    s.railCount = r.Word();
    s.railSeparation = r.Word();
    // A path that fills the field without its NUL was cut by whoever wrote
    // it: its first 79 characters would name another file, so it names none.
    if (!std::memchr(in + LAYOUT_PATH_OFFSET, '\0', sizeof s.layoutPath)) {
        std::memset(s.layoutPath, 0, sizeof s.layoutPath);
        r.at += sizeof s.layoutPath;
    } else {
        r.Text(s.layoutPath, sizeof s.layoutPath);
    }
    s.flags = r.UWord();
}

bool LayoutPathFitsRecord(const std::string& path, char32_t* missing) {
    char32_t lacking;
    const std::string codes = pc::cp437::ToCodes(path, &lacking);
    if (missing) *missing = lacking;
    return !lacking && codes.size() < sizeof Settings.layoutPath;
}

void SetLayoutPath(const std::string& path) {
    LayoutPath = path;
    // A path that does not fit is kept whole in memory; the record then
    // stores none rather than a cut or changed one that names another file.
    CopyText(Settings.layoutPath, sizeof Settings.layoutPath,
             LayoutPathFitsRecord(path) ? pc::cp437::ToCodes(path).c_str() : "");
}

std::string LayoutPathOfRecord(const SettingsRecord& s) {
    const std::string stored(s.layoutPath, strnlen(s.layoutPath, sizeof s.layoutPath));
    // Codes of the PC's letters are no UTF-8 (Ä is 0x8E, a continuation
    // byte): well-formed UTF-8 beyond ASCII was written as UTF-8.
    bool utf8 = false;
    for (size_t pos = 0; pos < stored.size();) {
        const char32_t c = pc::cp437::DecodeUtf8(stored, pos);
        if (c == 0xFFFD) return pc::cp437::FromCodes(stored);
        utf8 |= c >= 0x80;
    }
    return utf8 ? stored : pc::cp437::FromCodes(stored);
}

void SetNewSettingsRecord(const std::string& defaultLayoutPath) {
    std::memset(&Settings, 0, sizeof Settings);
    CopyText(Settings.name, sizeof Settings.name, "SETUP");
    Settings.versionMajor = 2;
    Settings.versionMinor = 2;
    Settings.flags = FLAG_MOUSE | FLAG_LPT1;
    SetLayoutPath(defaultLayoutPath);
}

bool WorkAreaAndRailsSound(int widthFt, int depthFt, int rails, int separation) {
    return widthFt >= MIN_WORK_FT && widthFt <= MAX_WORK_FT && depthFt >= MIN_WORK_FT &&
           depthFt <= MAX_WORK_FT && rails >= 2 && rails <= 3 && separation >= 0 &&
           separation <= MAX_RAIL_SEPARATION;
}

void MendWorkAreaAndRails(SettingsRecord& s) {
    if (WorkAreaAndRailsSound(s.workWidthFt, s.workDepthFt, s.railCount, s.railSeparation)) return;
    SetDefaultWorkAreaAndRails(s);
}

void SetDefaultWorkAreaAndRails(SettingsRecord& s) {
    s.workWidthFt = DEFAULT_WORK_FT;
    s.workDepthFt = DEFAULT_WORK_FT;
    s.railCount = DEFAULT_RAIL_COUNT;
    s.railSeparation = DEFAULT_RAIL_SEPARATION;
}

void SetNewRecordDefaults(SettingsRecord& s) {
    CopyText(s.printerName, NO_PRINTER_NAME);
    for (auto& printer : s.printers) printer[0] = 0;
    s.selectedPrinter = -1;
    SetDefaultWorkAreaAndRails(s);
}
