#include "state/settings.h"

#include <cstring>

#include "platform/cp437.h"

SettingsRecord Settings;
std::string LayoutPath;

void CopyText(char* dst, size_t size, const char* src) {
    size_t n = strnlen(src, size - 1);
    std::memcpy(dst, src, n);
    std::memset(dst + n, 0, size - n);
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
    return widthFt >= MIN_WORK_FT && widthFt <= MAX_WORK_FT && depthFt >= MIN_WORK_FT
           && depthFt <= MAX_WORK_FT && rails >= 2 && rails <= 3 && separation >= 0
           && separation <= MAX_RAIL_SEPARATION;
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
