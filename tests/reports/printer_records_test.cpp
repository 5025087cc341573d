// The printer records of the settings record: their bytes, the selected
// printer and the port the flags mean.
#include <gtest/gtest.h>

#include <cstring>

#include "reports/printer_line.h"
#include "reports/printer_records.h"
#include "state/byte_codec.h"

TEST(PrinterRecords, BytesOfARecord) {
    PrinterRecord p{"PDF printer, A4", {120, 72}, Paper::A4, false, {{60, 60}, {120, 72}, {600, 600}}};
    uint8_t bytes[PRINTER_RECORD_SIZE];
    std::memset(bytes, 0xEE, sizeof bytes);
    EncodePrinterRecord(p, bytes);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes)), "PDF printer, A4");
    EXPECT_EQ(UWordAt(bytes + 52), 120);  // the resolutions where the printer line reads them
    EXPECT_EQ(UWordAt(bytes + 54), 72);
    EXPECT_EQ(bytes[56], 2);  // A4
    EXPECT_EQ(bytes[57], 0);  // grey
    EXPECT_EQ(bytes[58], 3);
    EXPECT_EQ(UWordAt(bytes + 60 + 8), 600);
    for (int i = 72; i < PRINTER_RECORD_SIZE; ++i) ASSERT_EQ(bytes[i], 0) << i;

    PrinterRecord back;
    ASSERT_TRUE(DecodePrinterRecord(bytes, &back));
    EXPECT_EQ(back.name, p.name);
    EXPECT_EQ(back.dpi, p.dpi);
    EXPECT_EQ(back.paper, Paper::A4);
    EXPECT_FALSE(back.colour);
    EXPECT_EQ(back.offered, p.offered);

    // Records this program cannot print with.
    struct Damage {
        int at;
        uint8_t value;
    } damaged[] = {{0, 0}, {56, 3}, {57, 2}, {52, 10}, {58, 17}};
    for (const Damage& d : damaged) {
        uint8_t copy[PRINTER_RECORD_SIZE];
        std::memcpy(copy, bytes, sizeof copy);
        copy[d.at] = d.value;
        EXPECT_FALSE(DecodePrinterRecord(copy, &back)) << "byte " << d.at;
    }
    uint8_t unterminated[PRINTER_RECORD_SIZE];
    std::memset(unterminated, 'x', sizeof unterminated);
    EXPECT_FALSE(DecodePrinterRecord(unterminated, &back));
}

// Back as it went, whatever it offers; the printer line's resolution even
// from a record that cannot be used.
TEST(PrinterRecords, WrittenAndReadBack) {
    std::vector<Resolution> sixteen;
    for (int i = 0; i < MAX_OFFERED; ++i) sixteen.push_back({60 + 10 * i, 60 + 15 * i});
    const PrinterRecord cases[] = {
        {"P", {60, 60}, Paper::LETTER, true, {}},
        {std::string(MAX_PRINTER_NAME, 'n'), {300, 75}, Paper::A4, true, {{300, 75}}},
        {std::string(51, 'w'), {600, 600}, Paper::LETTER, false, sixteen},
    };
    for (const PrinterRecord& p : cases) {
        uint8_t bytes[PRINTER_RECORD_SIZE];
        EncodePrinterRecord(p, bytes);
        PrinterRecord back;
        ASSERT_TRUE(DecodePrinterRecord(bytes, &back)) << p.name;
        EXPECT_EQ(back.name, p.name);
        EXPECT_EQ(back.dpi, p.dpi);
        EXPECT_EQ(back.paper, p.paper);
        EXPECT_EQ(back.colour, p.colour);
        EXPECT_EQ(back.offered, p.offered);
        EXPECT_EQ(StoredResolution(bytes), p.dpi);
        bytes[0] = 0;
        EXPECT_EQ(StoredResolution(bytes), p.dpi);
    }
}

TEST(PrinterRecords, Resolutions) {
    struct Case {
        const char* text;
        bool read;
        Resolution r;
    } cases[] = {
        {"72", true, {72, 72}},
        {" 120x72 ", true, {120, 72}},
        {"120 X 72", true, {120, 72}},
        {"600x600", true, {600, 600}},
        {"", false, {}},
        {"72x", false, {}},
        {"x72", false, {}},
        {"7 2", false, {}},
        {"12345", false, {}},
        {"-72", false, {}},
        {"72,72", false, {}},
    };
    for (const Case& c : cases) {
        Resolution r{};
        EXPECT_EQ(ParseResolution(c.text, &r), c.read) << c.text;
        if (c.read) {
            EXPECT_EQ(r, c.r) << c.text;
        }
    }
    EXPECT_EQ(ResolutionText({72, 72}), "72");
    EXPECT_EQ(ResolutionText({120, 72}), "120x72");

    EXPECT_TRUE(ResolutionAllowed({60, 60}, true));
    EXPECT_TRUE(ResolutionAllowed({300, 300}, true));
    EXPECT_FALSE(ResolutionAllowed({600, 600}, true));  // colour stops at 300
    EXPECT_TRUE(ResolutionAllowed({600, 600}, false));
    EXPECT_FALSE(ResolutionAllowed({59, 72}, false));
    EXPECT_TRUE(ResolutionAllowed({240, 60}, true));
    EXPECT_FALSE(ResolutionAllowed({60, 241}, false));  // more than 4 times the other way
}

TEST(PrinterRecords, PortsAndTheSelectedPrinter) {
    SettingsRecord saved = Settings;
    // The printer line's rule: PRN first, then LPT3, LPT2, else LPT1.
    struct Case {
        uint16_t flags;
        PrinterPort port;
    } cases[] = {
        {0, PrinterPort::LPT1},
        {FLAG_MOUSE | FLAG_LPT1, PrinterPort::LPT1},
        {FLAG_LPT1 | FLAG_LPT2, PrinterPort::LPT2},
        {FLAG_LPT2 | FLAG_LPT3, PrinterPort::LPT3},
        {FLAG_LPT1 | FLAG_PRN | FLAG_LPT3, PrinterPort::PRN},
    };
    for (const Case& c : cases) EXPECT_EQ(SelectedPort(c.flags), c.port) << c.flags;
    EXPECT_EQ(FlagsWithPort(FLAG_MOUSE | FLAG_LPT1 | FLAG_PRN | 0x40, PrinterPort::LPT3),
              FLAG_MOUSE | FLAG_LPT3 | 0x40);
    PrinterPort port;
    EXPECT_TRUE(PortFromName(" prn", &port));
    EXPECT_EQ(port, PrinterPort::PRN);
    EXPECT_FALSE(PortFromName("LPT4", &port));

    PrinterRecord p;
    std::string why;
    CopyText(Settings.printerName, NO_PRINTER_NAME);
    Settings.selectedPrinter = -1;
    for (auto& r : Settings.printers) r[0] = 0;
    EXPECT_FALSE(SelectedPrinter(&p, &why));
    EXPECT_EQ(why, "No printer selected. Choose one with 2.");

    SelectPrinter(2, {"Dot matrix", {120, 72}, Paper::LETTER, true, {{120, 72}}});
    Settings.flags = FlagsWithPort(Settings.flags, PrinterPort::LPT2);
    EXPECT_EQ(Settings.selectedPrinter, 2);
    EXPECT_STREQ(Settings.printerName, "Dot matrix");
    EXPECT_EQ(PrinterLine(), "Dot matrix at 120 x 72 dpi to LPT2");
    ASSERT_TRUE(SelectedPrinter(&p, &why));
    EXPECT_EQ(p.dpi, (Resolution{120, 72}));

    Settings.printers[2][56] = 9;  // an older record of another layout
    EXPECT_FALSE(SelectedPrinter(&p, &why));
    EXPECT_NE(why.find("cannot be used"), std::string::npos);
    Settings = saved;
}
