#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/bios.h"
#include "platform/conio.h"
#include "platform/cp437.h"
#include "platform/display.h"
#include "platform/dos.h"
#include "platform/host.h"
#include "platform/mouse.h"
#include "platform/script.h"
#include "platform/signals.h"
#include "platform/test_files.h"

using namespace pc;

namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream ss(text);
    for (std::string line; std::getline(ss, line);) out.push_back(line);
    return out;
}

size_t CodePoints(const std::string& s) {
    size_t n = 0, pos = 0;
    while (pos < s.size()) {
        cp437::DecodeUtf8(s, pos);
        ++n;
    }
    return n;
}

bool LogHas(const std::vector<std::string>& log, const std::string& part) {
    for (const std::string& line : log)
        if (line.find(part) != std::string::npos) return true;
    return false;
}

class Script : public ::testing::Test {
protected:
    void SetUp() override {
        script::ResetPlatform();
        dir = MakeTempDir("script");
        ASSERT_FALSE(dir.empty());
        host::CaptureLog(&log);
    }
    void TearDown() override {
        host::CaptureLog(nullptr);
        script::ResetPlatform();
    }
    // What PollKey does: look, and take the key when there is one.
    int Poll() {
        const int word = bios::KeyService(1);
        if (word) bios::KeyService(0);
        return word;
    }
    std::string dir;
    std::vector<std::string> log;
};

}  // namespace

TEST_F(Script, KeysEnterTheBufferOneAtATime) {
    script::LoadText("# a comment\n\nkey a x3\n  key Esc\ntype Hé!\n");
    for (int word : {0x1E61, 0x1E61, 0x1E61, 0x011B, 0x2348, 0x0082, 0x0221}) {
        EXPECT_EQ(bios::KeyService(1), word);
        bios::KeyService(0);
        EXPECT_TRUE(bios::KeyBufferEmpty());
    }
    EXPECT_TRUE(log.empty());
}

TEST_F(Script, TypeKeepsTheRestOfTheLineAsItIs) {
    script::LoadText("type  a b \r\nkey z\n");
    for (int word : {0x3920, 0x1E61, 0x3920, 0x3062, 0x3920, 0x2C7A}) EXPECT_EQ(Poll(), word);
}

TEST_F(Script, IdleGivesNoInputWhilePollingAndIsPassedOverByGetch) {
    script::LoadText("idle 2\nkey b\nidle\nidle 3\nkey c\n");
    EXPECT_EQ(Poll(), 0);
    EXPECT_EQ(Poll(), 0);
    EXPECT_EQ(Poll(), 0x3062);
    EXPECT_EQ(Poll(), 0);            // idle
    EXPECT_EQ(conio::getch(), 'c');  // the remaining idles do not hold getch
}

// wait: the time passes on the program's clock at once, the idle work runs
// settled, and the script reads on; keys mark the clock when they come.
TEST_F(Script, WaitLetsTimePassAndRunsTheIdleWork) {
    static std::vector<std::pair<uint64_t, bool>> runs;  // the clock, settle
    runs.clear();
    host::SetIdleWork([](bool settle) {
        runs.push_back({host::ElapsedMs(), settle});
        return host::NO_IDLE_DEADLINE;
    });
    const uint64_t start = host::ElapsedMs();
    script::LoadText("wait 2000\nkey a\nwait 0\nwait -1\nwait\nkey b\n");
    EXPECT_EQ(conio::getch(), 'a');
    EXPECT_EQ(bios::LastKeyAt(), start + 2000);
    EXPECT_EQ(conio::getch(), 'b');
    host::SetIdleWork(nullptr);
    std::vector<uint64_t> settled;
    for (const auto& [at, settle] : runs)
        if (settle) settled.push_back(at - start);
    EXPECT_EQ(settled, (std::vector<uint64_t>{2000, 2000})) << "wait 2000 and wait 0";
    EXPECT_TRUE(LogHas(log, "wait wants milliseconds: wait -1"));
    EXPECT_TRUE(LogHas(log, "wait wants milliseconds: wait"));
}

TEST_F(Script, ExtendedKeyOfGetchDoesNotReadTheScript) {
    script::LoadText("key F3\nkey q\n");
    EXPECT_EQ(conio::getch(), 0);
    EXPECT_TRUE(bios::KeyBufferEmpty());
    EXPECT_EQ(conio::getch(), 0x3D);
    EXPECT_TRUE(bios::KeyBufferEmpty());  // "key q" not yet read
    EXPECT_EQ(conio::getch(), 'q');
}

TEST_F(Script, ClickIsReadDownThenUpBeforeTheScriptGoesOn) {
    mouse::Reset(nullptr);
    script::LoadText("click left 16 24\nkey x\n");
    EXPECT_EQ(Poll(), 0);
    EXPECT_TRUE(mouse::ClickPending());
    EXPECT_EQ(Poll(), 0);  // not read on while the click is pending
    int x, y;
    EXPECT_EQ(mouse::Status(&x, &y), mouse::LEFT);
    EXPECT_EQ(x, 16);
    EXPECT_EQ(y, 24);
    EXPECT_EQ(Poll(), 0);
    EXPECT_EQ(mouse::Status(&x, &y), 0);
    EXPECT_EQ(Poll(), 0x2D78);
}

TEST_F(Script, ClickWhileWaitingInGetchIsDropped) {
    mouse::Reset(nullptr);
    script::LoadText("click right\nkey y\n");
    EXPECT_EQ(conio::getch(), 'y');
    EXPECT_FALSE(mouse::ClickPending());
    EXPECT_TRUE(LogHas(log, "click dropped"));
}

TEST_F(Script, ClickIsDroppedWhenTheProgramDoesNotUseTheMouse) {
    script::LoadText("click left\nkey y\n");  // no Reset: the driver is not in use
    EXPECT_EQ(Poll(), 0x1579);
    EXPECT_TRUE(LogHas(log, "click dropped"));

    // A program that reset the driver but only ever polls the keyboard.
    log.clear();
    mouse::Reset(nullptr);
    script::LoadText("click middle\nkey z\n");
    int polls = 0;
    while (Poll() == 0 && polls < 5000) ++polls;
    EXPECT_LT(polls, 5000);
    EXPECT_TRUE(LogHas(log, "click dropped"));
}

TEST_F(Script, MouseMovesThePointer) {
    mouse::Reset(nullptr);
    script::LoadText("mouse 100 60\nidle\n");
    EXPECT_EQ(Poll(), 0);
    int x, y;
    mouse::Status(&x, &y);
    EXPECT_EQ(x, 96);
    EXPECT_EQ(y, 56);
}

TEST_F(Script, FlagsFromHoldReleaseAndToggle) {
    script::LoadText(
        "hold shift\nhold ctrl\ntoggle caps\nidle\n"
        "hold rshift\nrelease shift\ntoggle num\ntoggle caps\nhold alt\nidle\n"
        "release ctrl\nrelease alt\ntoggle scroll\ntoggle insert\nidle\n"
        "key Insert\n");
    EXPECT_EQ(Poll(), 0);
    EXPECT_EQ(bios::KeyService(2), bios::KF_LSHIFT | bios::KF_CTRL | bios::KF_CAPS);
    EXPECT_EQ(Poll(), 0);
    EXPECT_EQ(bios::KeyService(2), bios::KF_CTRL | bios::KF_NUM | bios::KF_ALT);
    EXPECT_EQ(Poll(), 0);
    EXPECT_EQ(bios::KeyService(2), bios::KF_NUM | bios::KF_SCROLL | bios::KF_INSERT);
    EXPECT_EQ(Poll(), 0x5200);  // the key toggles Insert back off
    EXPECT_EQ(bios::KeyService(2), bios::KF_NUM | bios::KF_SCROLL);
}

TEST_F(Script, MalformedLinesAreLoggedAndSkipped) {
    script::LoadText(
        "bogus\nkey\nkey Tab x0\nkey Tab 3\nkey Nope\nidle many\nhold meta\n"
        "toggle shift\nmouse 1\nclick up\ndump\ntype €\nkey q\n");
    EXPECT_EQ(Poll(), 0x1071);
    int errors = 0;
    for (const std::string& line : log)
        if (line.find("script error: line ") == 0) ++errors;
    EXPECT_EQ(errors, 11);
    EXPECT_TRUE(LogHas(log, "line 1: unknown command: bogus"));
    EXPECT_TRUE(LogHas(log, "U+20AC"));
}

TEST_F(Script, EndOfScriptStopsTheRunWithExitCode3) {
    const std::string logPath = dir + "/run.log";
    EXPECT_EXIT(
        {
            host::Options options;
            options.headless = true;
            options.log = logPath;
            if (!host::Start(options)) std::exit(1);
            script::LoadText("key a\n");
            conio::getch();
            conio::getch();
        },
        ::testing::ExitedWithCode(3), "");
    EXPECT_EQ(ReadAll(logPath), "script ended\nexit 3\n");
}

TEST_F(Script, TextDumpAndAttrs) {
    display::Text[0][0] = {0xC9, 0x1F};
    display::Text[0][1] = {0x00, 0x8F};
    display::Text[0][79] = {0x01, 0x70};
    display::Text[24][79] = {'Z', 0x07};
    const std::string start = dos::CurrentDirectory();
    ASSERT_EQ(chdir(dir.c_str()), 0);
    script::LoadText("dump screen.txt\nattrs screen.attr\nidle\n");
    EXPECT_EQ(Poll(), 0);
    ASSERT_EQ(chdir(start.c_str()), 0);

    const std::vector<std::string> rows = Lines(ReadAll(dir + "/screen.txt"));
    ASSERT_EQ(rows.size(), 25u);
    for (const std::string& row : rows) EXPECT_EQ(CodePoints(row), 80u);
    EXPECT_EQ(rows[0].substr(0, 4), "\xE2\x95\x94 ");               // ╔ and character 0 as a blank
    EXPECT_EQ(rows[0].substr(rows[0].size() - 3), "\xE2\x98\xBA");  // ☺
    EXPECT_EQ(rows[24].back(), 'Z');

    const std::vector<std::string> attrs = Lines(ReadAll(dir + "/screen.attr"));
    ASSERT_EQ(attrs.size(), 25u);
    for (const std::string& row : attrs) EXPECT_EQ(row.size(), 80u * 3 - 1);
    EXPECT_EQ(attrs[0].substr(0, 9), "1F 8F 07 ");
    EXPECT_EQ(attrs[0].substr(attrs[0].size() - 3), " 70");
}

TEST_F(Script, RelativeFilesAreTakenFromTheStartDirectory) {
    const std::string start = dos::CurrentDirectory();
    ASSERT_EQ(chdir(dir.c_str()), 0);
    script::LoadText("dump here.txt\nidle\n");
    ASSERT_EQ(chdir("/"), 0);
    EXPECT_EQ(Poll(), 0);
    EXPECT_EQ(ReadAll(dir + "/here.txt").size(), 25u * 81);
    ASSERT_EQ(chdir(start.c_str()), 0);
}

TEST_F(Script, GraphicsDumpIsAPngAtTheScreensOwnSize) {
    display::EnterGraphicsMode(display::EGA, 1, 640, 350, 16);
    display::Pixels[0] = 14;
    script::LoadText(("dump " + dir + "/g.png\ndump " + dir + "/no/such/dir.png\nidle\n").c_str());
    EXPECT_EQ(Poll(), 0);
    const std::string png = ReadAll(dir + "/g.png");
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1A\n");
    auto be32 = [&](size_t at) {
        return (uint32_t(uint8_t(png[at])) << 24) | (uint32_t(uint8_t(png[at + 1])) << 16)
               | (uint32_t(uint8_t(png[at + 2])) << 8) | uint32_t(uint8_t(png[at + 3]));
    };
    EXPECT_EQ(be32(16), 640u);
    EXPECT_EQ(be32(20), 350u);
    EXPECT_TRUE(LogHas(log, "cannot write"));
}

TEST_F(Script, PixelsWritesARectangleOfColourIndices) {
    display::EnterGraphicsMode(display::EGA, 1, 640, 350, 16);
    display::Pixels[2 * 640 + 1] = 14;
    display::Pixels[3 * 640 + 3] = 9;
    display::Pixels[349 * 640 + 639] = 15;
    const std::string start = dos::CurrentDirectory();
    ASSERT_EQ(chdir(dir.c_str()), 0);
    script::LoadText(
        "pixels p.hex 1 2 3 2\npixels corner.hex 638 348 2 2\n"
        "pixels off.hex 638 348 3 2\npixels p.hex 1 2\npixels none.hex -1 0 2 2\nidle\n");
    EXPECT_EQ(Poll(), 0);
    ASSERT_EQ(chdir(start.c_str()), 0);
    EXPECT_EQ(ReadAll(dir + "/p.hex"), "E00\n009\n");
    EXPECT_EQ(ReadAll(dir + "/corner.hex"), "00\n0F\n");
    EXPECT_FALSE(std::ifstream(dir + "/off.hex").good());
    EXPECT_TRUE(LogHas(log, "line 3: pixels: the rectangle is not on the 640 x 350 graphics screen"));
    EXPECT_TRUE(LogHas(log, "line 4: pixels wants FILE X Y WIDTH HEIGHT"));
    EXPECT_TRUE(LogHas(log, "line 5: pixels wants FILE X Y WIDTH HEIGHT"));

    // More than 16 colours: two digits a pixel.
    display::EnterGraphicsMode(display::IBM8514, 1, 1024, 768, 256);
    display::Pixels[1] = 0xA7;
    script::LoadText(("pixels " + dir + "/wide.hex 0 0 3 1\nidle\n").c_str());
    EXPECT_EQ(Poll(), 0);
    EXPECT_EQ(ReadAll(dir + "/wide.hex"), "00A700\n");
}

TEST_F(Script, PixelsOnTheTextScreenWritesNothingAndSaysWhy) {
    script::LoadText(("pixels " + dir + "/text.hex 0 0 8 8\nidle\n").c_str());
    EXPECT_EQ(Poll(), 0);
    EXPECT_FALSE(std::ifstream(dir + "/text.hex").good());
    EXPECT_TRUE(LogHas(log, "line 1: pixels: the text screen is shown, not the graphics screen"));
}

// The close command is the window's close button: the host runs its close
// handler, once, however often the handler's own waits see a close.
namespace {
int ClosesHandled = 0;
void HandleClose() {
    ++ClosesHandled;
    int key;
    while (!(key = bios::KeyService(1))) {  // the second close is passed over
    }
    EXPECT_EQ(key, 0x1E61);
    bios::KeyService(0);
}
}  // namespace

TEST_F(Script, CloseRunsTheCloseHandlerOnce) {
    ClosesHandled = 0;
    host::SetCloseHandler(HandleClose);
    script::LoadText("close\nclose\nkey a\nclose x\nkey b\n");
    EXPECT_EQ(Poll(), 0);  // the close gave the program no key
    EXPECT_EQ(ClosesHandled, 1);
    EXPECT_EQ(Poll(), 0x3062);
    EXPECT_TRUE(LogHas(log, "line 4: close wants nothing after it"));
    host::SetCloseHandler(nullptr);
}

// While the program leaves its screens, every wait gets Esc with the mouse
// up and no script line is read; after far too many the quit is given up.
namespace {
int GiveUps = 0;
void CountGiveUp() { ++GiveUps; }
}  // namespace

TEST_F(Script, AnsweringWithEscReadsNoScript) {
    GiveUps = 0;
    mouse::HostButtons(mouse::LEFT);
    script::LoadText("key a\n");
    host::AnswerWithEsc(CountGiveUp);
    EXPECT_EQ(mouse::Status(nullptr, nullptr), 0);
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(Poll(), 0x011B);
    EXPECT_EQ(GiveUps, 0);
    Poll();
    EXPECT_EQ(GiveUps, 1);
    host::StopAnsweringWithEsc();
    EXPECT_EQ(Poll(), 0x1E61);
}

// A signal ends the run at the next wait for input with 128 + its number,
// after the program's handler; a wait for the next script line ends too.
namespace {
void LogSignal(int sig) { host::Log("handled " + std::to_string(sig)); }
}  // namespace

TEST_F(Script, SignalsEndTheRunAtTheNextWait) {
    const std::string logPath = dir + "/signal.log";
    EXPECT_EXIT(
        {
            host::Options options;
            options.headless = true;
            options.log = logPath;
            if (!host::Start(options)) std::exit(1);
            host::SetSignalHandler(LogSignal);
            script::LoadText("key a\n");
            kill(getpid(), SIGHUP);
            while (!signals::Pending()) usleep(1000);
            conio::getch();
            std::exit(1);
        },
        ::testing::ExitedWithCode(129), "");
    EXPECT_EQ(ReadAll(logPath), "signal 1\nhandled 1\nexit 129\n");

    EXPECT_EXIT(
        {
            int fds[2];
            if (pipe(fds) != 0 || dup2(fds[0], STDIN_FILENO) < 0) std::exit(1);
            host::Options options;
            options.headless = true;
            options.script = "-";
            if (!host::Start(options)) std::exit(1);
            std::thread([] {
                usleep(50000);
                kill(getpid(), SIGTERM);
            }).detach();
            conio::getch();  // the script's pipe stays open and empty
            std::exit(1);
        },
        ::testing::ExitedWithCode(143), "");
}
