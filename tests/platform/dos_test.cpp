#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/bios.h"
#include "platform/display.h"
#include "platform/dos.h"
#include "platform/host.h"
#include "platform/script.h"
#include "platform/test_files.h"

using namespace pc;

namespace {

class Dos : public ::testing::Test {
protected:
    void SetUp() override {
        script::ResetPlatform();
        dir = MakeTempDir("dos");
        ASSERT_FALSE(dir.empty());
        host::CaptureLog(&log);
    }
    void TearDown() override {
        host::CaptureLog(nullptr);
        dos::SetPrinterDirectory("");
        unsetenv("DORVANE_SHELL");
        script::ResetPlatform();
    }
    std::string dir;
    std::vector<std::string> log;
};

}  // namespace

TEST_F(Dos, VirtualClockAdvancesWithDelays) {
    dos::SetVirtualClock(1000000);
    EXPECT_EQ(dos::Now(), 1000000);
    dos::AdvanceVirtualClock(600);
    EXPECT_EQ(dos::Now(), 1000000);
    dos::AdvanceVirtualClock(600);  // milliseconds add up across calls
    EXPECT_EQ(dos::Now(), 1000001);
    host::Sleep(2000);  // delay in a headless run waits only on this clock
    EXPECT_EQ(dos::Now(), 1000003);
}

TEST_F(Dos, PrinterDevicesAppendToFiles) {
    dos::SetPrinterDirectory(dir);
    EXPECT_EQ(bios::PrinterStatus(0), bios::PRINTER_READY);
    for (const char* name : {"LPT1", "LPT2", "LPT3", "PRN"}) {
        for (const char* text : {"one\n", "two\n"}) {
            std::FILE* f = dos::OpenPrinterDevice(name);
            ASSERT_NE(f, nullptr) << name;
            std::fputs(text, f);
            std::fclose(f);
        }
        EXPECT_EQ(ReadAll(dir + "/" + name + ".PRN"), "one\ntwo\n");
    }
    EXPECT_EQ(dos::OpenPrinterDevice("LPT4"), nullptr);
    EXPECT_EQ(dos::OpenPrinterDevice("../LPT1"), nullptr);
    EXPECT_EQ(dos::OpenPrinterDevice(nullptr), nullptr);

    dos::SetPrinterDirectory(dir + "/missing");
    EXPECT_EQ(dos::OpenPrinterDevice("LPT1"), nullptr);
    const int status = bios::PrinterStatus(0);
    EXPECT_EQ(status & 0x10, 0);  // not selected
    EXPECT_EQ(bios::PrinterStatus(5) & 0x10, 0);
}

TEST_F(Dos, APrinterFileIsMadeAtTheFirstBytePrinted) {
    dos::SetPrinterDirectory(dir);
    const std::string path = dir + "/LPT1.PRN";
    std::FILE* f = dos::OpenPrinterDevice("LPT1");
    ASSERT_NE(f, nullptr);
    std::fflush(f);
    struct stat st;
    EXPECT_NE(stat(path.c_str(), &st), 0) << "opened, nothing printed";
    std::fputs("page", f);
    std::fflush(f);
    EXPECT_EQ(ReadAll(path), "page");
    std::fclose(f);
    f = dos::OpenPrinterDevice("LPT1");  // opened and closed unused
    std::fclose(f);
    EXPECT_EQ(ReadAll(path), "page");
}

TEST_F(Dos, PrinterStatusCreatesNoFile) {
    dos::SetPrinterDirectory(dir);
    EXPECT_EQ(bios::PrinterStatus(1), bios::PRINTER_READY);
    struct stat st;
    EXPECT_NE(stat((dir + "/LPT2.PRN").c_str(), &st), 0);
}

TEST_F(Dos, Directories) {
    const std::string start = dos::CurrentDirectory();
    ASSERT_TRUE(dos::ChangeDirectory(dir));
    char real[4096];
    ASSERT_NE(realpath(dir.c_str(), real), nullptr);
    EXPECT_EQ(dos::CurrentDirectory(), real);
    EXPECT_FALSE(dos::ChangeDirectory(dir + "/missing"));
    ASSERT_TRUE(dos::ChangeDirectory("/"));
    EXPECT_EQ(dos::CurrentDirectory(), "/");
    ASSERT_TRUE(dos::ChangeDirectory(start));
}

TEST_F(Dos, HeadlessCommandProcessor) {
    EXPECT_EQ(dos::RunCommandProcessor(""), -1);
    setenv("DORVANE_SHELL", "true", 1);
    EXPECT_EQ(dos::RunCommandProcessor(""), 0);
    setenv("DORVANE_SHELL", "no-such-program-here", 1);
    std::string failure;
    EXPECT_EQ(dos::RunCommandProcessor("", &failure), -1);
    EXPECT_EQ(failure, "Cannot start no-such-program-here: No such file or directory");
    EXPECT_EQ(log, (std::vector<std::string>{"spawn none", "spawn true", "spawn no-such-program-here"}));
}

TEST_F(Dos, HeadlessCommandProcessorReadsNothing) {
    // A program on PATH that copies its standard input to a file.
    const std::string prog = dir + "/copy-stdin";
    {
        std::ofstream out(prog);
        out << "#!/bin/sh\ncat > \"" << dir << "/stdin.txt\"\nexit 7\n";
    }
    chmod(prog.c_str(), 0755);
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (dir + ":" + oldPath).c_str(), 1);
    setenv("DORVANE_SHELL", "copy-stdin", 1);
    const int rc = dos::RunCommandProcessor("");
    setenv("PATH", oldPath.c_str(), 1);
    EXPECT_EQ(rc, 7);
    EXPECT_EQ(ReadAll(dir + "/stdin.txt"), "");
}

TEST_F(Dos, ScreenOutputStartsLinesAtColumnOne) {
    dos::ScreenPrintf("Invalid switch: %s\n  -m\n", "-x");
    std::string row0, row1;
    for (int c = 0; c < 20; ++c) row0 += char(display::Text[0][c].ch);
    for (int c = 0; c < 6; ++c) row1 += char(display::Text[1][c].ch);
    EXPECT_EQ(row0, "Invalid switch: -x  ");
    EXPECT_EQ(row1, "  -m  ");
    EXPECT_EQ(display::CursorRow, 2);
    EXPECT_EQ(display::CursorCol, 0);
    // At the bottom the whole screen moves up.
    display::CursorRow = 24;
    dos::ScreenPuts("last\n");
    EXPECT_EQ(display::Text[23][0].ch, 'l');
    EXPECT_EQ(display::Text[24][0].ch, ' ');
    EXPECT_EQ(display::CursorRow, 24);
}
