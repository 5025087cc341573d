// The settings record: every persistent setting, at the head of the
// parameter file and of every layout file.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "state/byte_codec.h"

constexpr int PRINTER_RECORD_SIZE = 375;
constexpr int LAYOUT_PATH_SIZE = 80;  // 79 characters and the NUL

struct SettingsRecord {
    char name[6];
    int16_t versionMajor;
    int16_t versionMinor;
    int16_t graphDriver;
    int16_t graphMode;
    int16_t pixelAspectBase;
    int16_t pixelAspect;
    char colourScheme[7];
    int16_t selectedPrinter;
    char printerName[119];
    uint8_t printers[4][PRINTER_RECORD_SIZE];
    int16_t layoutExtra[6];
    int16_t workWidthFt;
    int16_t workDepthFt;
    int16_t railCount;
    int16_t railSeparation;
    char layoutPath[LAYOUT_PATH_SIZE];
    uint16_t flags;
    bool operator==(const SettingsRecord&) const = default;
};

// The stored record, field by field: packed, little-endian. Text fields are
// always NUL-terminated in memory once read, and a layoutPath stored
// without its NUL is read as empty (no usable name).
constexpr void Describe(auto& io, RecordOf<SettingsRecord> auto& s) {
    io.Text(s.name, sizeof s.name);
    io.I16(s.versionMajor);
    io.I16(s.versionMinor);
    io.I16(s.graphDriver);
    io.I16(s.graphMode);
    io.I16(s.pixelAspectBase);
    io.I16(s.pixelAspect);
    io.Text(s.colourScheme, sizeof s.colourScheme);
    io.I16(s.selectedPrinter);
    io.Text(s.printerName, sizeof s.printerName);
    io.Bytes(s.printers, sizeof s.printers);
    io.I16s(s.layoutExtra);
    io.I16(s.workWidthFt);
    io.I16(s.workDepthFt);
    io.I16(s.railCount);
    io.I16(s.railSeparation);
    io.WholeText(s.layoutPath, sizeof s.layoutPath);
    io.U16(s.flags);
}

constexpr int SETTINGS_RECORD_SIZE = int(RecordSize<SettingsRecord>());
static_assert(SETTINGS_RECORD_SIZE == 1748, "the parameter file and every layout file begin with it");
// The version words, which a file's readers look at before anything else.
constexpr int VERSION_MAJOR_AT = int(FieldOffset(&SettingsRecord::versionMajor));
constexpr int VERSION_MINOR_AT = int(FieldOffset(&SettingsRecord::versionMinor));

enum : uint16_t { FLAG_MOUSE = 0x01, FLAG_LPT1 = 0x02, FLAG_LPT2 = 0x04, FLAG_LPT3 = 0x08, FLAG_PRN = 0x10 };

extern SettingsRecord Settings;

// Copies a text into a fixed-size field, cut to fit, the rest zeroed.
void CopyText(char* dst, size_t size, const char* src);
template <size_t N> void CopyText(char (&dst)[N], const char* src) { CopyText(dst, N, src); }

// The layout path in full, in UTF-8 as the file's name is. layoutPath
// holds it in the PC's character set when it fits; a longer path, or one
// with a character the PC lacks, lives only here and the record stores an
// empty one.
extern std::string LayoutPath;
void SetLayoutPath(const std::string& path);
// Whether the record can hold a path: at most 79 characters, each one of
// the PC's. False with the first character it lacks in *missing, or 0
// there when the path is only too long.
bool LayoutPathFitsRecord(const std::string& path, char32_t* missing = nullptr);
// The record's path in UTF-8. A path stored in UTF-8 (by an earlier
// version) is taken as it is.
std::string LayoutPathOfRecord(const SettingsRecord& s);

inline void EncodeSettings(const SettingsRecord& s, uint8_t out[SETTINGS_RECORD_SIZE]) {
    EncodeRecord(s, out);
}
inline void DecodeSettings(const uint8_t in[SETTINGS_RECORD_SIZE], SettingsRecord& s) { DecodeRecord(in, s); }
void SetNewSettingsRecord(const std::string& defaultLayoutPath);

// What a new record holds besides its name, version, flags and path: no
// printer, an 8 x 8 ft work area and three rails 1.38 in. apart.
constexpr int DEFAULT_WORK_FT = 8;
constexpr int DEFAULT_RAIL_COUNT = 3;
constexpr int DEFAULT_RAIL_SEPARATION = 138;  // hundredths of an inch
constexpr char NO_PRINTER_NAME[] = " <no printer selected>";
void SetNewRecordDefaults(SettingsRecord& s);
void SetDefaultWorkAreaAndRails(SettingsRecord& s);

constexpr int MIN_WORK_FT = 1;
constexpr int MAX_WORK_FT = 16;
constexpr int MAX_RAIL_SEPARATION = 900;

// The work area (feet) and rails a layout can be drawn and stored with:
// MIN_WORK_FT to MAX_WORK_FT each way (an area of no width holds no piece
// and draws as an empty frame), 2 or 3 rails at most 9 in. apart.
bool WorkAreaAndRailsSound(int widthFt, int depthFt, int rails, int separation);
// A record read from a file with a work area or rails outside those gets
// the defaults of a new record for all four, so that the layouts saved
// with it can be loaded again.
void MendWorkAreaAndRails(SettingsRecord& s);
