#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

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

TEST_F(Dos, NumberedFilesNeverReplaceOne) {
    EXPECT_EQ(dos::WriteNumberedFile(dir, "YARD", ".pdf", "one"), dir + "/YARD-1.pdf");
    EXPECT_EQ(dos::WriteNumberedFile(dir, "YARD", ".pdf", "two"), dir + "/YARD-2.pdf");
    std::remove((dir + "/YARD-1.pdf").c_str());
    // The first free number: the gap, not past the highest.
    EXPECT_EQ(dos::WriteNumberedFile(dir + "/", "YARD", ".pdf", "three"), dir + "/YARD-1.pdf");
    EXPECT_EQ(ReadAll(dir + "/YARD-1.pdf"), "three");
    EXPECT_EQ(ReadAll(dir + "/YARD-2.pdf"), "two");
    // A name with blanks and quotes is only a name.
    EXPECT_EQ(dos::WriteNumberedFile(dir, "it's \"my\" yard", ".pdf", "four"),
              dir + "/it's \"my\" yard-1.pdf");
    EXPECT_EQ(ReadAll(dir + "/it's \"my\" yard-1.pdf"), "four");

    // Nothing is left behind when the directory does not take files.
    errno = 0;
    EXPECT_EQ(dos::WriteNumberedFile(dir + "/missing", "YARD", ".pdf", "x"), "");
    EXPECT_EQ(errno, ENOENT);
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"YARD-1.pdf", "YARD-2.pdf", "it's \"my\" yard-1.pdf"}));
}

TEST_F(Dos, ProgramsRunFromArgumentLists) {
    const std::string prog = dir + "/show-args";
    {
        std::ofstream out(prog);
        out << "#!/bin/sh\nfor a in \"$@\"; do echo \"[$a]\"; done\necho \"LC_ALL=$LC_ALL\"\n"
               "echo oops >&2\nread line && echo read-something\nexit 3\n";
    }
    chmod(prog.c_str(), 0755);
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (dir + ":" + oldPath).c_str(), 1);
    EXPECT_TRUE(dos::ProgramOnPath("show-args"));
    EXPECT_FALSE(dos::ProgramOnPath("no-such-program-here"));
    dos::ProgramRun run = dos::RunProgram({"show-args", "a b", "it's", "$HOME", "*"}, {"LC_ALL=C"}, 10000);
    setenv("PATH", oldPath.c_str(), 1);
    // No shell: every argument arrives as it was given.
    EXPECT_EQ(run.out, "[a b]\n[it's]\n[$HOME]\n[*]\nLC_ALL=C\n");
    EXPECT_EQ(run.err, "oops\n");
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.startError, 0);

    run = dos::RunProgram({"no-such-program-here"}, {}, 10000);
    EXPECT_EQ(run.status, -1);
    EXPECT_EQ(run.startError, ENOENT);
    run = dos::RunProgram({"sleep", "5"}, {}, 100);
    EXPECT_TRUE(run.timedOut);
    EXPECT_EQ(run.status, -1);
    EXPECT_EQ(log,
              (std::vector<std::string>{"spawn show-args", "spawn no-such-program-here", "spawn sleep"}));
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
