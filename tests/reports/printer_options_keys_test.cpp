// The Printer Options form's keys without its screen.
#include "reports/printer_options_keys.h"

#include <gtest/gtest.h>

#include <cstring>

#include "reports/printer_records.h"
#include "state/settings.h"
#include "ui/keys.h"

namespace {

PrinterRecord Printer(const char* name, std::vector<Resolution> offered) {
    return {name, offered.front(), Paper::A4, false, offered};
}

// Two printers of the list; the settings with no record filled.
class PrinterOptionsKeys : public ::testing::Test {
protected:
    PrinterList list;
    void SetUp() override {
        list.printers = {Printer("Alpha", {{60, 60}, {72, 72}}), Printer("Beta", {{120, 120}, {240, 120}})};
        std::memset(Settings.printers, 0, sizeof Settings.printers);
        Settings.selectedPrinter = 0;
        Settings.flags = FlagsWithPort(Settings.flags, PrinterPort::LPT1);
    }
};

TEST_F(PrinterOptionsKeys, TheFormOpensOnTheSelectedRecord) {
    // An empty record: the list's first printer, at 72 dpi when it offers it.
    PrinterOptionsState s = OpeningPrinterOptions(list);
    EXPECT_STREQ(s.record, "1");
    EXPECT_STREQ(s.printer, "1 ");
    EXPECT_STREQ(s.resolution, "72     ");
    EXPECT_STREQ(s.port, "LPT1");
    EXPECT_EQ(s.firstField, F_RECORD);
    std::swap(list.printers[0], list.printers[1]);  // one without 72 dpi: its first
    EXPECT_STREQ(OpeningPrinterOptions(list).resolution, "120    ");

    // A filled record shows as it is, without a printer of the list.
    Settings.selectedPrinter = 2;
    Settings.flags = FlagsWithPort(Settings.flags, PrinterPort::PRN);
    PrinterRecord kept = Printer("Beta", {{120, 120}, {240, 120}});
    kept.dpi = {240, 120};
    EncodePrinterRecord(kept, Settings.printers[2]);
    s = OpeningPrinterOptions(list);
    EXPECT_STREQ(s.record, "3");
    EXPECT_STREQ(s.printer, "  ");
    EXPECT_STREQ(s.resolution, "240x120");
    EXPECT_STREQ(s.port, "PRN ");
}

TEST_F(PrinterOptionsKeys, KeysAndWhatTheySay) {
    const struct Case {
        const char *record, *printer, *resolution, *port;
        int key;
        OptionsAction action;
        const char* message;
        int firstField;
    } cases[] = {
        {"1", "1 ", "72     ", "LPT1", KEY_ESC, OptionsAction::LEAVE, "before", F_PORT},
        {"1", "1 ", "72     ", "LPT1", -1, OptionsAction::LEAVE, "before", F_PORT},
        {"1", "1 ", "72     ", "LPT1", 1, OptionsAction::HELP, " ", F_RECORD},
        {"1", "1 ", "72     ", "LPT1", 2, OptionsAction::BEEP, " ", F_RECORD},
        {"5", "1 ", "72     ", "LPT1", KEY_ENTER, OptionsAction::BEEP, "Invalid printer record: 1 to 4",
         F_RECORD},
        {"2", "  ", "72     ", "LPT1", KEY_ENTER, OptionsAction::BEEP,
         "Printer record 2 is empty: choose a printer of the list.", F_PRINTER},
        {"1", "3 ", "72     ", "LPT1", KEY_ENTER, OptionsAction::BEEP, "Invalid printer: 1 to 2", F_PRINTER},
        {"1", "x ", "72     ", "LPT1", KEY_ENTER, OptionsAction::BEEP, "Invalid printer: 1 to 2", F_PRINTER},
        {"1", "2 ", "72     ", "LPT1", KEY_ENTER, OptionsAction::BEEP,
         "Resolutions offered: 120, 240x120 dpi", F_RESOLUTION},
        {"1", "1 ", "72     ", "LPT9", KEY_ENTER, OptionsAction::BEEP,
         "Invalid port: LPT1, LPT2, LPT3 or PRN", F_PORT},
    };
    for (const Case& c : cases) {
        PrinterOptionsState s = OpeningPrinterOptions(list);
        std::strcpy(s.record, c.record), std::strcpy(s.printer, c.printer);
        std::strcpy(s.resolution, c.resolution), std::strcpy(s.port, c.port);
        s.message = "before";
        s.firstField = F_PORT;
        EXPECT_EQ(PrinterOptionsKey(s, list, c.key), c.action) << c.message;
        EXPECT_EQ(s.message, c.message);
        EXPECT_EQ(s.firstField, c.firstField) << c.message;
        EXPECT_STREQ(s.printer, c.printer) << c.message;
        EXPECT_EQ(Settings.printers[0][0], 0) << c.message;  // nothing selected
    }
}

// Enter on sound fields fills and selects the record, sets the port and
// empties the printer field: the record now says what it holds.
TEST_F(PrinterOptionsKeys, EnterSelectsTheRecordTheFieldsMake) {
    PrinterOptionsState s = OpeningPrinterOptions(list);
    std::strcpy(s.record, "4"), std::strcpy(s.printer, " 2");
    std::strcpy(s.resolution, "240x120"), std::strcpy(s.port, "PRN ");
    EXPECT_EQ(PrinterOptionsKey(s, list, KEY_ENTER), OptionsAction::STAY);
    EXPECT_EQ(s.message, "Printer record 4 selected.");
    EXPECT_EQ(s.firstField, F_RECORD);
    EXPECT_STREQ(s.printer, "  ");
    EXPECT_EQ(Settings.selectedPrinter, 3);
    EXPECT_EQ(SelectedPort(Settings.flags), PrinterPort::PRN);
    PrinterRecord made;
    ASSERT_TRUE(DecodePrinterRecord(Settings.printers[3], &made));
    EXPECT_EQ(made.name, "Beta");
    EXPECT_EQ(made.dpi, (Resolution{240, 120}));

    // The record kept is taken again with the printer field blank.
    std::strcpy(s.resolution, "120    ");
    EXPECT_EQ(PrinterOptionsKey(s, list, KEY_ENTER), OptionsAction::STAY);
    ASSERT_TRUE(DecodePrinterRecord(Settings.printers[3], &made));
    EXPECT_EQ(made.dpi, (Resolution{120, 120}));
}

}  // namespace
