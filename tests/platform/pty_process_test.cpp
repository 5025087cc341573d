// The command processor's pseudo-terminal with a real shell: typed keys go
// in, the output comes out on the text screen, the end is seen.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>

#include <atomic>
#include <fstream>
#include <functional>
#include <string>

#include "platform/display.h"
#include "platform/pty_process.h"
#include "platform/script.h"
#include "platform/terminal_screen.h"
#include "platform/test_files.h"

using namespace pc;

namespace {

// Long enough for any machine; a working run takes milliseconds.
constexpr unsigned PATIENCE_MS = 20000;

std::atomic<int> Wakes{0};
void CountWake() { ++Wakes; }

class PtyProcess : public ::testing::Test {
protected:
    void SetUp() override {
        script::ResetPlatform();
        Wakes = 0;
        pty::SetWake(CountWake);
        ASSERT_TRUE(terminal::Open(pty::Send));
    }
    void TearDown() override {
        pty::Hangup(0);
        pty::SetWake(nullptr);
        terminal::Close();
        script::ResetPlatform();
    }
    static void TypeText(const std::string& text) {
        for (char c : text) terminal::Type(c == '\r' ? 0x1C0D : uint16_t(uint8_t(c)));
    }
    // Shows the output until done() holds or the program has ended; false
    // when neither came in time.
    static bool ShowUntil(const std::function<bool()>& done, int* status = nullptr) {
        for (;;) {
            int s;
            const bool ended = pty::Ended(s);  // what came before the end stays to be taken
            const std::string out = pty::TakeOutput();
            terminal::Write(out.data(), out.size());
            terminal::Show();
            if (done && done()) return true;
            if (ended) {
                if (status) *status = s;
                return !done;
            }
            if (!pty::Wait(PATIENCE_MS)) return false;
        }
    }
    static std::string Row(int r) {
        std::string s;
        for (int c = 0; c < terminal::COLS; ++c) s += char(display::Text[r][c].ch);
        return s.substr(0, s.find_last_not_of(' ') + 1);
    }
    // The row that ends with text (after the shell's prompt, which may come
    // before the output), -1 for none.
    static int RowEndingWith(const std::string& text) {
        for (int r = 0; r < terminal::ROWS; ++r) {
            const std::string row = Row(r);
            if (row.size() >= text.size() && row.compare(row.size() - text.size(), text.size(), text) == 0)
                return r;
        }
        return -1;
    }
};

}  // namespace

TEST_F(PtyProcess, AShellCommandWithColoursAndExit) {
    terminal::Write("Type EXIT to return to DVN . . .\r\n");
    std::string why;
    ASSERT_TRUE(pty::Start("/bin/sh", terminal::ROWS, terminal::COLS, why)) << why;
    // The echo shows the command as typed; only the output is "YES" alone.
    TypeText("printf '\\033[1;33m%s\\033[0m-\\033[44mok\\033[0m\\n' Y\"E\"S; exit 3\r");
    int status = -1;
    ASSERT_TRUE(ShowUntil(nullptr, &status));
    EXPECT_EQ(status, 3);
    EXPECT_FALSE(pty::Running());
    EXPECT_GT(Wakes.load(), 0);

    EXPECT_EQ(Row(0), "Type EXIT to return to DVN . . .");
    const int r = RowEndingWith("YES-ok");
    ASSERT_GE(r, 0);
    const int from = int(Row(r).size()) - 6;
    const uint8_t attrs[] = {0x0E, 0x0E, 0x0E, 0x07, 0x17, 0x17, 0x07};
    for (int c = 0; c < 7; ++c) EXPECT_EQ(display::Text[r][from + c].attr, attrs[c]) << c;
}

TEST_F(PtyProcess, CtrlCInterruptsTheRunningCommand) {
    std::string why;
    ASSERT_TRUE(pty::Start("/bin/sh", terminal::ROWS, terminal::COLS, why)) << why;
    // A job of its own that says when it runs: by then the shell has made
    // it the terminal's foreground, where Ctrl-C goes.
    TypeText("sh -c 'echo ST\"\"ART; exec sleep 600'\r");
    ASSERT_TRUE(ShowUntil([] { return RowEndingWith("START") >= 0; }));
    terminal::Type(0x2E03);
    TypeText("exit 4\r");
    int status = -1;
    ASSERT_TRUE(ShowUntil(nullptr, &status));
    EXPECT_EQ(status, 4);
}

TEST_F(PtyProcess, TheShellSeesAnXtermOfTheTerminalsSize) {
    std::string why;
    ASSERT_TRUE(pty::Start("/bin/sh", terminal::ROWS, terminal::COLS, why)) << why;
    TypeText("echo \"=$TERM $(stty size)\"; exit\r");
    int status = -1;
    ASSERT_TRUE(ShowUntil(nullptr, &status));
    EXPECT_EQ(status, 0);
    EXPECT_GE(RowEndingWith("=xterm 25 80"), 0);
}

TEST_F(PtyProcess, AProgramThatCannotStartSaysWhy) {
    std::string why;
    EXPECT_FALSE(pty::Start("/no/such/shell", terminal::ROWS, terminal::COLS, why));
    EXPECT_EQ(why, "No such file or directory");
    EXPECT_FALSE(pty::Running());
}

TEST_F(PtyProcess, HangupEndsTheShellAndKillsAGroupThatIgnoresIt) {
    std::string why;
    ASSERT_TRUE(pty::Start("/bin/sh", terminal::ROWS, terminal::COLS, why)) << why;
    pty::Hangup(PATIENCE_MS);  // a shell ends at SIGHUP, long before that
    EXPECT_FALSE(pty::Running());

    const std::string dir = MakeTempDir("pty");
    const std::string stubborn = dir + "/stubborn";
    {
        std::ofstream out(stubborn);
        out << "#!/bin/sh\ntrap '' HUP\necho \"=$$\"\nwhile :; do sleep 1; done\n";
    }
    chmod(stubborn.c_str(), 0755);
    ASSERT_TRUE(pty::Start(stubborn, terminal::ROWS, terminal::COLS, why)) << why;
    int pid = 0;
    ASSERT_TRUE(ShowUntil([&] {
        const std::string row = Row(0);
        return row.size() > 1 && row[0] == '=' && (pid = std::stoi(row.substr(1))) > 0;
    }));
    pty::Hangup(50);
    EXPECT_FALSE(pty::Running());
    EXPECT_NE(kill(pid, 0), 0) << "the process group is gone";
}
