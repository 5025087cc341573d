// PRTFILES.DAT: printers and port lines read from the text, damaged lines
// skipped, and the default file written when there is none.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/test_files.h"
#include "reports/printer_list.h"
#include "state/program_state.h"

TEST(PrinterList, TheDefaultText) {
    PrinterList list = ParsePrinterList(DefaultPrinterListText());
    ASSERT_EQ(list.printers.size(), 2u);
    EXPECT_EQ(list.skipped, 0);
    EXPECT_EQ(list.printers[0].name, "PDF printer, Letter");
    EXPECT_EQ(list.printers[1].name, "PDF printer, A4");
    EXPECT_EQ(list.printers[1].paper, Paper::A4);
    EXPECT_TRUE(list.printers[0].colour);
    EXPECT_EQ(list.printers[0].offered,
              (std::vector<Resolution>{{60, 60}, {72, 72}, {120, 120}, {150, 150}, {300, 300}}));
    for (const PortRoute& r : list.routes) EXPECT_FALSE(r.set);
    // Its head explains the fields.
    EXPECT_EQ(DefaultPrinterListText().rfind("# ", 0), 0u);
    EXPECT_NE(DefaultPrinterListText().find("name | resolutions | paper | colour"), std::string::npos);
}

TEST(PrinterList, DamagedLinesAreSkippedAndCounted) {
    PrinterList list = ParsePrinterList(
        "  # a comment\n"
        "\n"
        "Dot matrix | 120x72, 240x72 | letter | COLOR\r\n"
        "Fine grey  | 300, 600 | A4 | gray\n"
        "No paper | 72 | Legal | colour\n"      // paper
        "Too fine | 600 | Letter | colour\n"    // 600 dpi in colour
        "Three fields | 72 | Letter\n"          // fields
        " | 72 | Letter | colour\n"             // no name
        "Bad dpi | 72, 7x | Letter | colour\n"  // a resolution
        "Squashed | 60x300 | Letter | grey\n"   // more than 4 times the other way
        "A name far too long to show on the printer line | 72 | A4 | grey\n"
        "port LPT2 | dir | /home/me/printouts\n"
        "PORT lpt1 | command | lp -d \"office printer\" -o fit\n"
        "port LPT4 | dir | /tmp\n"                 // no such port
        "port PRN | mail | me\n"                   // no such kind
        "port LPT3 | command | lp \"unclosed\n");  // a quote left open
    ASSERT_EQ(list.printers.size(), 2u);
    EXPECT_EQ(list.printers[0].name, "Dot matrix");
    EXPECT_EQ(list.printers[0].dpi, (Resolution{120, 72}));  // the first offered
    EXPECT_FALSE(list.printers[1].colour);
    EXPECT_EQ(list.skipped, 10);
    const PortRoute& lpt2 = list.routes[int(PrinterPort::LPT2)];
    EXPECT_TRUE(lpt2.set);
    EXPECT_FALSE(lpt2.command);
    EXPECT_EQ(lpt2.directory, "/home/me/printouts");
    const PortRoute& lpt1 = list.routes[int(PrinterPort::LPT1)];
    EXPECT_TRUE(lpt1.command);
    EXPECT_EQ(lpt1.argv, (std::vector<std::string>{"lp", "-d", "office printer", "-o", "fit"}));
    EXPECT_FALSE(list.routes[int(PrinterPort::LPT3)].set);
    EXPECT_FALSE(list.routes[int(PrinterPort::PRN)].set);
}

class PrinterListFile : public ::testing::Test {
protected:
    std::string dir, saved;
    void SetUp() override {
        dir = MakeTempDir("printer_list");
        saved = PrinterListPath;
        PrinterListPath = dir + "/PRTFILES.DAT";
    }
    void TearDown() override { PrinterListPath = saved; }
};

TEST_F(PrinterListFile, AMissingFileIsWrittenWithTheDefaults) {
    PrinterList list = ReadPrinterList();
    EXPECT_TRUE(list.written);
    EXPECT_EQ(list.problem, "");
    EXPECT_EQ(list.printers.size(), 2u);
    std::ifstream in(PrinterListPath);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, DefaultPrinterListText());
    // Read again, as the user may have edited it.
    {
        std::ofstream out(PrinterListPath);
        out << "Mine | 72 | A4 | grey\nbroken\n";
    }
    list = ReadPrinterList();
    EXPECT_FALSE(list.written);
    ASSERT_EQ(list.printers.size(), 1u);
    EXPECT_EQ(list.printers[0].name, "Mine");
    EXPECT_EQ(list.skipped, 1);
}

TEST_F(PrinterListFile, APlaceThatTakesNoFileStillGivesTheDefaults) {
    PrinterListPath = dir + "/not-a-dir/PRTFILES.DAT";
    {
        std::ofstream out(dir + "/not-a-dir");
        out << "x";
    }
    PrinterList list = ReadPrinterList();
    EXPECT_FALSE(list.written);
    EXPECT_EQ(list.printers.size(), 2u);
    EXPECT_EQ(list.problem.rfind("PRTFILES.DAT cannot be", 0), 0u) << list.problem;
}

TEST_F(PrinterListFile, OnlyTheFirstMegabyteIsRead) {
    {
        std::ofstream out(PrinterListPath);
        out << "First | 72 | A4 | grey\n" << std::string(1 << 20, '#') << "\nLast | 72 | A4 | grey\n";
    }
    PrinterList list = ReadPrinterList();
    ASSERT_EQ(list.printers.size(), 1u);
    EXPECT_EQ(list.printers[0].name, "First");
    EXPECT_EQ(list.problem, "PRTFILES.DAT is longer than a megabyte: the rest is not read.");
}

TEST_F(PrinterListFile, AFileThatCannotBeReadLendsNothingAndSaysWhy) {
    std::filesystem::create_directory(PrinterListPath);
    PrinterList list = ReadPrinterList();
    EXPECT_FALSE(list.readable);
    EXPECT_TRUE(list.printers.empty());
    EXPECT_FALSE(list.written);
    EXPECT_EQ(list.problem, "PRTFILES.DAT cannot be read: Is a directory");
    EXPECT_TRUE(std::filesystem::is_directory(PrinterListPath));
}
