#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/display.h"
#include "shell/options.h"

namespace fs = std::filesystem;

namespace {

bool Parse(std::vector<const char*> args, RunOptions& out, std::string& error) {
    args.insert(args.begin(), "dorvane");
    return ParseOptions(int(args.size()), const_cast<char**>(args.data()), out, error);
}

TEST(Options, OursAreTakenOutAndSwitchesKeptInOrder) {
    RunOptions o;
    std::string error;
    ASSERT_TRUE(Parse({"-m", "--headless", "--script", "s.txt", "--adapter", "herc", "+M",
                       "--log", "l", "--clock", "2026-01-02 03:04:05", "--home", "h", "/x", "--chdir", "d"},
                      o, error));
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.script, "s.txt");
    EXPECT_EQ(o.adapter, "herc");
    EXPECT_EQ(o.log, "l");
    EXPECT_EQ(o.clock, "2026-01-02 03:04:05");
    EXPECT_EQ(o.home, "h");
    EXPECT_EQ(o.chdir, "d");
    EXPECT_EQ(o.switches, (std::vector<std::string>{"-m", "+M", "/x"}));
}

TEST(Options, Refusals) {
    for (std::vector<const char*> args : {std::vector<const char*>{"--adapter", "tandy"},
                                          {"--home"},
                                          {"--chdir"},
                                          {"--script", "x"}}) {
        RunOptions o;
        std::string error;
        EXPECT_FALSE(Parse(args, o, error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
}

TEST(Options, StartDirectoryTakesTildeAsHome) {
    const char* saved = std::getenv("HOME");
    const std::string old = saved ? saved : "";
    setenv("HOME", "/home/ann", 1);
    const struct { const char* given; const char* dir; } cases[] = {
        {"~", "/home/ann"}, {"~/layouts", "/home/ann/layouts"}, {"/srv/x", "/srv/x"},
        {"rel/~", "rel/~"}, {"~bob", "~bob"},   // another user's home is not ours to guess
    };
    for (const auto& c : cases) EXPECT_EQ(StartDirectory(c.given), c.dir) << c.given;
    unsetenv("HOME");
    EXPECT_EQ(StartDirectory("~"), "~");
    if (saved) setenv("HOME", old.c_str(), 1);
}

TEST(Options, AdapterNames) {
    int d = 0;
    ASSERT_TRUE(AdapterFromName("none", d));
    EXPECT_EQ(d, pc::display::NO_ADAPTER);
    ASSERT_TRUE(AdapterFromName("herc", d));
    EXPECT_EQ(d, pc::display::HERCMONO);
    ASSERT_TRUE(AdapterFromName("pc3270", d));
    EXPECT_EQ(d, pc::display::PC3270);
}

TEST(Options, DataDirectoryPrecedence) {
    fs::path base = fs::temp_directory_path() / ("dvn-datadir-" + std::to_string(getpid()));
    fs::create_directories(base / "xdg");
    RunOptions o;
    unsetenv("DORVANE_HOME");
    setenv("XDG_CONFIG_HOME", (base / "xdg").c_str(), 1);
    EXPECT_EQ(DataDirectory(o, "/nonexistent/dorvane"), (base / "xdg" / "dorvane").string());
    EXPECT_TRUE(fs::is_directory(base / "xdg" / "dorvane"));
    setenv("DORVANE_HOME", (base / "env").c_str(), 1);
    EXPECT_EQ(DataDirectory(o, "/nonexistent/dorvane"), (base / "env").string());
    o.home = (base / "opt").string();
    EXPECT_EQ(DataDirectory(o, "/nonexistent/dorvane"), (base / "opt").string());
    // A directory named but not there yet is made: the quit writes into it.
    EXPECT_TRUE(fs::is_directory(base / "env"));
    EXPECT_TRUE(fs::is_directory(base / "opt"));
    unsetenv("DORVANE_HOME");
    unsetenv("XDG_CONFIG_HOME");
    fs::remove_all(base);
}

}  // namespace
