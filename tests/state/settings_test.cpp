#include <gtest/gtest.h>

#include <cstring>

#include "state/colour_set.h"
#include "state/settings.h"

namespace {

int16_t WordAt(const uint8_t* image, int offset) { return int16_t(image[offset] | (image[offset + 1] << 8)); }

TEST(SettingsRecord, FieldsLandAtTheirOffsets) {
    SetNewSettingsRecord("/home/user/NONAME.TRN");
    Settings.graphDriver = 9;
    Settings.graphMode = 2;
    Settings.pixelAspectBase = 100;
    Settings.pixelAspect = 137;
    std::strcpy(Settings.colourScheme, "COLOR2");
    Settings.selectedPrinter = -1;
    std::strcpy(Settings.printerName, " <no printer selected>");
    Settings.printers[3][374] = 0xAB;
    Settings.layoutExtra[5] = 0x1234;
    Settings.workWidthFt = 16;
    Settings.workDepthFt = 12;
    Settings.railCount = 3;
    Settings.railSeparation = 138;
    uint8_t image[SETTINGS_RECORD_SIZE];
    EncodeSettings(Settings, image);

    EXPECT_STREQ(reinterpret_cast<char*>(image), "SETUP");
    EXPECT_EQ(WordAt(image, 6), 2);
    EXPECT_EQ(WordAt(image, 8), 2);
    EXPECT_EQ(WordAt(image, 10), 9);
    EXPECT_EQ(WordAt(image, 12), 2);
    EXPECT_EQ(WordAt(image, 14), 100);
    EXPECT_EQ(WordAt(image, 16), 137);
    EXPECT_STREQ(reinterpret_cast<char*>(image + 18), "COLOR2");
    EXPECT_EQ(WordAt(image, 25), -1);
    EXPECT_STREQ(reinterpret_cast<char*>(image + 27), " <no printer selected>");
    EXPECT_EQ(image[146 + 3 * 375 + 374], 0xAB);
    EXPECT_EQ(WordAt(image, 1646 + 10), 0x1234);
    EXPECT_EQ(WordAt(image, 1658), 16);
    EXPECT_EQ(WordAt(image, 1660), 12);
    EXPECT_EQ(WordAt(image, 1662), 3);
    EXPECT_EQ(WordAt(image, 1664), 138);
    EXPECT_STREQ(reinterpret_cast<char*>(image + 1666), "/home/user/NONAME.TRN");
    EXPECT_EQ(WordAt(image, 1746), 3);

    SettingsRecord back;
    DecodeSettings(image, back);
    uint8_t again[SETTINGS_RECORD_SIZE];
    EncodeSettings(back, again);
    EXPECT_EQ(0, std::memcmp(image, again, sizeof image));
}

TEST(SettingsRecord, FieldsWhereEveryFileHoldsThem) {
    struct {
        const char* field;
        size_t at, expected;
    } rows[] = {
        {"versionMajor", FieldOffset(&SettingsRecord::versionMajor), 6},
        {"versionMinor", FieldOffset(&SettingsRecord::versionMinor), 8},
        {"graphDriver", FieldOffset(&SettingsRecord::graphDriver), 10},
        {"graphMode", FieldOffset(&SettingsRecord::graphMode), 12},
        {"pixelAspectBase", FieldOffset(&SettingsRecord::pixelAspectBase), 14},
        {"pixelAspect", FieldOffset(&SettingsRecord::pixelAspect), 16},
        {"colourScheme", FieldOffset(&SettingsRecord::colourScheme), 18},
        {"selectedPrinter", FieldOffset(&SettingsRecord::selectedPrinter), 25},
        {"printerName", FieldOffset(&SettingsRecord::printerName), 27},
        {"printers", FieldOffset(&SettingsRecord::printers), 146},
        {"layoutExtra", FieldOffset(&SettingsRecord::layoutExtra), 1646},
        {"workWidthFt", FieldOffset(&SettingsRecord::workWidthFt), 1658},
        {"workDepthFt", FieldOffset(&SettingsRecord::workDepthFt), 1660},
        {"railCount", FieldOffset(&SettingsRecord::railCount), 1662},
        {"railSeparation", FieldOffset(&SettingsRecord::railSeparation), 1664},
        {"layoutPath", FieldOffset(&SettingsRecord::layoutPath), 1666},
        {"flags", FieldOffset(&SettingsRecord::flags), 1746},
    };
    for (const auto& r : rows) EXPECT_EQ(r.at, r.expected) << r.field;
    EXPECT_EQ(SETTINGS_RECORD_SIZE, 1748);
}

TEST(SettingsRecord, WrittenAndReadBack) {
    SettingsRecord fresh{};
    SetNewRecordDefaults(fresh);
    SettingsRecord full{};
    CopyText(full.name, "SETUP");
    full.versionMajor = 2, full.versionMinor = 1;
    full.graphDriver = -32768, full.graphMode = 32767;
    full.pixelAspectBase = -1, full.pixelAspect = 0x1234;
    CopyText(full.colourScheme, "COLOR1");
    full.selectedPrinter = 3;
    CopyText(full.printerName, std::string(118, 'p').c_str());
    for (int i = 0; i < 4 * PRINTER_RECORD_SIZE; i++)
        full.printers[i / PRINTER_RECORD_SIZE][i % PRINTER_RECORD_SIZE] = uint8_t(i * 7);
    for (int i = 0; i < 6; i++) full.layoutExtra[i] = int16_t(1000 * i - 2500);
    full.workWidthFt = 16, full.workDepthFt = 1, full.railCount = 2, full.railSeparation = 900;
    CopyText(full.layoutPath, std::string(79, 'q').c_str());
    full.flags = 0xFFFF;
    for (const SettingsRecord& s : {fresh, full}) {
        uint8_t image[SETTINGS_RECORD_SIZE];
        EncodeSettings(s, image);
        SettingsRecord back;
        std::memset(&back, 0x5A, sizeof back);
        DecodeSettings(image, back);
        EXPECT_TRUE(back == s) << s.printerName;
    }
}

TEST(SettingsRecord, TextsFromAFileAreTerminated) {
    uint8_t image[SETTINGS_RECORD_SIZE];
    std::memset(image, 'x', sizeof image);
    SettingsRecord s;
    DecodeSettings(image, s);
    EXPECT_EQ(std::strlen(s.name), 5u);
    EXPECT_EQ(std::strlen(s.colourScheme), 6u);
    EXPECT_EQ(std::strlen(s.printerName), 118u);
    // A layout path of 80 characters without its NUL names no file; cut to
    // 79 it would name another one.
    EXPECT_STREQ(s.layoutPath, "");

    image[1666 + 79] = '\0';
    DecodeSettings(image, s);
    EXPECT_EQ(std::string(s.layoutPath), std::string(79, 'x'));
}

TEST(SettingsRecord, LongLayoutPathIsKeptWholeAndStoredEmpty) {
    SetNewSettingsRecord("/short/NONAME.TRN");
    std::string fits(79, 'a');
    SetLayoutPath(fits);
    EXPECT_EQ(std::string(Settings.layoutPath), fits);
    std::string tooLong = "/" + std::string(79, 'b');
    SetLayoutPath(tooLong);
    EXPECT_EQ(LayoutPath, tooLong);
    EXPECT_STREQ(Settings.layoutPath, "");
}

TEST(SettingsRecord, TheLayoutPathInThePcsCharacterSet) {
    // In the record the PC's codes, in memory UTF-8; 79 characters fit
    // however many bytes their UTF-8 takes.
    const std::string umlauts = "/l/\u00C4\u00D6.TRN";
    SetLayoutPath(umlauts);
    EXPECT_STREQ(Settings.layoutPath, "/l/\x8E\x99.TRN");
    EXPECT_EQ(LayoutPathOfRecord(Settings), umlauts);
    std::string many = "/";
    for (int i = 0; i < 78; ++i) many += "\u00E9";
    EXPECT_TRUE(LayoutPathFitsRecord(many));
    SetLayoutPath(many);
    EXPECT_EQ(LayoutPathOfRecord(Settings), many);
    // A character the PC lacks, or shows only by a look-alike (ø as φ):
    // the record holds none.
    for (const char* lacking : {"/\u0142odz/A.TRN", "/\u00F8/A.TRN"}) {
        char32_t missing = 0;
        EXPECT_FALSE(LayoutPathFitsRecord(lacking, &missing)) << lacking;
        EXPECT_NE(missing, 0u);
        SetLayoutPath(lacking);
        EXPECT_EQ(LayoutPath, lacking);
        EXPECT_STREQ(Settings.layoutPath, "");
    }
    // A record an earlier version wrote in UTF-8 reads as it was.
    CopyText(Settings.layoutPath, umlauts.c_str());
    EXPECT_EQ(LayoutPathOfRecord(Settings), umlauts);
}

TEST(SettingsRecord, WorkAreaAndRailsOutsideWhatLayoutsTakeAreMended) {
    struct {
        int width, depth, rails, separation;
        bool sound;
    } rows[] = {
        {8, 8, 3, 138, true},  {16, 16, 2, 900, true}, {1, 1, 2, 0, true},     {0, 0, 2, 0, false},
        {0, 8, 3, 138, false}, {8, 0, 3, 138, false},  {17, 8, 3, 138, false}, {8, -1, 3, 138, false},
        {8, 8, 4, 138, false}, {8, 8, 1, 138, false},  {8, 8, 3, 901, false},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(WorkAreaAndRailsSound(r.width, r.depth, r.rails, r.separation), r.sound);
        SettingsRecord s{};
        s.workWidthFt = int16_t(r.width);
        s.workDepthFt = int16_t(r.depth);
        s.railCount = int16_t(r.rails);
        s.railSeparation = int16_t(r.separation);
        MendWorkAreaAndRails(s);
        EXPECT_EQ(s.workWidthFt, r.sound ? r.width : 8);
        EXPECT_EQ(s.railCount, r.sound ? r.rails : 3);
        EXPECT_EQ(s.railSeparation, r.sound ? r.separation : 138);
    }
}

TEST(ColourSet, SchemesAndTheMonoFallback) {
    struct {
        const char* scheme;
        uint8_t frame, item, message, panelMessage;
    } rows[] = {
        {"COLOR1", 0x1F, 0x1E, 0x1C, 0x74}, {"COLOR2", 0x71, 0x7E, 0x74, 0x24},
        {"MONO", 0x0F, 0x07, 0x0F, 0x7F},   {"color1", 0x0F, 0x07, 0x0F, 0x7F},
        {"", 0x0F, 0x07, 0x0F, 0x7F},
    };
    for (const auto& r : rows) {
        SelectColourSet(r.scheme);
        EXPECT_EQ(Colours.attrMenuFrame, r.frame) << r.scheme;
        EXPECT_EQ(Colours.attrMenuItem, r.item) << r.scheme;
        EXPECT_EQ(Colours.attrMessage, r.message) << r.scheme;
        EXPECT_EQ(Colours.attrPanelMessage, r.panelMessage) << r.scheme;
    }
}

}  // namespace
