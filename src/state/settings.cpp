#include "state/settings.h"

#include <cstring>

SettingsRecord Settings;
std::string LayoutPath;

namespace {

// Little-endian field codec over a fixed-size byte image.
struct Writer {
    uint8_t* p;
    void i16(int16_t v) { u16(uint16_t(v)); }
    void u16(uint16_t v) { *p++ = uint8_t(v); *p++ = uint8_t(v >> 8); }
    void bytes(const void* src, size_t n) { std::memcpy(p, src, n); p += n; }
};

struct Reader {
    const uint8_t* p;
    int16_t i16() { return int16_t(u16()); }
    uint16_t u16() { uint16_t v = uint16_t(p[0] | (p[1] << 8)); p += 2; return v; }
    void bytes(void* dst, size_t n) { std::memcpy(dst, p, n); p += n; }
    // A text field: never trusted to hold its NUL.
    void text(char* dst, size_t n) { bytes(dst, n); dst[n - 1] = '\0'; }
};

}  // namespace

void CopyText(char* dst, size_t size, const char* src) {
    size_t n = strnlen(src, size - 1);
    std::memcpy(dst, src, n);
    std::memset(dst + n, 0, size - n);
}

void EncodeSettings(const SettingsRecord& s, uint8_t out[SETTINGS_RECORD_SIZE]) {
    Writer w{out};
    w.bytes(s.name, sizeof s.name);
    w.i16(s.versionMajor);
    w.i16(s.versionMinor);
    w.i16(s.graphDriver);
    w.i16(s.graphMode);
    w.i16(s.pixelAspectBase);
    w.i16(s.pixelAspect);
    w.bytes(s.colourScheme, sizeof s.colourScheme);
    w.i16(s.selectedPrinter);
    w.bytes(s.printerName, sizeof s.printerName);
    w.bytes(s.printers, sizeof s.printers);
    for (int16_t v : s.layoutExtra) w.i16(v);
    w.i16(s.workWidthFt);
    w.i16(s.workDepthFt);
    w.i16(s.railCount);
    w.i16(s.railSeparation);
    w.bytes(s.layoutPath, sizeof s.layoutPath);
    w.u16(s.flags);
}

void DecodeSettings(const uint8_t in[SETTINGS_RECORD_SIZE], SettingsRecord& s) {
    Reader r{in};
    r.text(s.name, sizeof s.name);
    s.versionMajor = r.i16();
    s.versionMinor = r.i16();
    s.graphDriver = r.i16();
    s.graphMode = r.i16();
    s.pixelAspectBase = r.i16();
    s.pixelAspect = r.i16();
    r.text(s.colourScheme, sizeof s.colourScheme);
    s.selectedPrinter = r.i16();
    r.text(s.printerName, sizeof s.printerName);
    r.bytes(s.printers, sizeof s.printers);
    for (int16_t& v : s.layoutExtra) v = r.i16();
    s.workWidthFt = r.i16();
    s.workDepthFt = r.i16();
    s.railCount = r.i16();
    s.railSeparation = r.i16();
    r.text(s.layoutPath, sizeof s.layoutPath);
    s.flags = r.u16();
}

void SetLayoutPath(const std::string& path) {
    LayoutPath = path;
    // A path that does not fit is kept whole in memory; the record then
    // stores none rather than a cut one that names another file.
    CopyText(Settings.layoutPath, sizeof Settings.layoutPath,
             path.size() < sizeof Settings.layoutPath ? path.c_str() : "");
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
    return widthFt >= 0 && widthFt <= 16 && depthFt >= 0 && depthFt <= 16 && rails >= 2 && rails <= 3 &&
           separation >= 0 && separation <= 900;
}

void MendWorkAreaAndRails(SettingsRecord& s) {
    if (WorkAreaAndRailsSound(s.workWidthFt, s.workDepthFt, s.railCount, s.railSeparation)) return;
    s.workWidthFt = 8;
    s.workDepthFt = 8;
    s.railCount = 3;
    s.railSeparation = 138;
}
