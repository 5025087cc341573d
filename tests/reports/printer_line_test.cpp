#include <gtest/gtest.h>

#include "reports/printer_line.h"
#include "state/settings.h"

TEST(PrinterLine, NameResolutionAndPort) {
    SettingsRecord saved = Settings;
    struct Case {
        const char* name;
        int selected;
        uint16_t flags;
        const char* line;
    } cases[] = {
        {" <no printer selected>", -1, FLAG_PRN, " <no printer selected>"},
        {"Dot matrix", 1, FLAG_PRN | FLAG_LPT1 | FLAG_LPT3,
         "Dot matrix at 240 x 216 dpi to PRN"},  // PRN wins
        {"Dot matrix", 1, FLAG_LPT2 | FLAG_LPT3, "Dot matrix at 240 x 216 dpi to LPT3"},
        {"Dot matrix", 1, FLAG_LPT2 | FLAG_MOUSE, "Dot matrix at 240 x 216 dpi to LPT2"},
        {"Dot matrix", 1, 0, "Dot matrix at 240 x 216 dpi to LPT1"},
        {"Dot matrix", 7, FLAG_LPT1, "Dot matrix at 0 x 0 dpi to LPT1"},  // no such record
    };
    for (auto& record : Settings.printers) record[0] = 0;
    Settings.printers[1][0] = 'D';
    Settings.printers[1][52] = 240;
    Settings.printers[1][54] = 216;
    for (const Case& c : cases) {
        CopyText(Settings.printerName, c.name);
        Settings.selectedPrinter = int16_t(c.selected);
        Settings.flags = c.flags;
        EXPECT_EQ(PrinterLine(), c.line);
    }
    // Resolutions are 16-bit words.
    Settings.selectedPrinter = 1;
    Settings.printers[1][52] = 0x2C, Settings.printers[1][53] = 0x01;
    Settings.flags = FLAG_LPT1;
    EXPECT_EQ(PrinterLine(), "Dot matrix at 300 x 216 dpi to LPT1");

    // A name too long for the row gives way to the resolution and the port:
    // 67 cells to the frame. One that fits is whole.
    Settings.printers[1][52] = 0x2C, Settings.printers[1][53] = 0x01;
    Settings.printers[1][54] = 0x2C, Settings.printers[1][55] = 0x01;
    const std::string tail = " at 300 x 300 dpi to LPT1";
    const std::string fits(67 - tail.size(), 'n');
    for (const std::string& name : {std::string(44, 'a'), std::string(118, 'b')}) {
        CopyText(Settings.printerName, name.c_str());
        EXPECT_EQ(PrinterLine(), name.substr(0, 67 - tail.size() - 3) + "..." + tail) << name.size();
    }
    CopyText(Settings.printerName, fits.c_str());
    EXPECT_EQ(PrinterLine(), fits + tail);
    Settings = saved;
}
