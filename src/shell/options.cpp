#include "shell/options.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "platform/display.h"

namespace fs = std::filesystem;

bool AdapterFromName(const std::string& name, int& driver) {
    using namespace pc::display;
    static const struct { const char* name; int driver; } NAMES[] = {
        {"cga", CGA}, {"mcga", MCGA}, {"ega", EGA}, {"ega64", EGA64},
        {"egamono", EGAMONO}, {"ibm8514", IBM8514}, {"herc", HERCMONO},
        {"att400", ATT400}, {"vga", VGA}, {"pc3270", PC3270}, {"none", NO_ADAPTER}};
    for (const auto& n : NAMES)
        if (name == n.name) {
            driver = n.driver;
            return true;
        }
    return false;
}

bool PhosphorFromName(const std::string& name, pc::render::Phosphor& phosphor) {
    using pc::render::Phosphor;
    static const struct { const char* name; Phosphor phosphor; } NAMES[] = {
        {"white", Phosphor::WHITE}, {"amber", Phosphor::AMBER}, {"green", Phosphor::GREEN}};
    for (const auto& n : NAMES)
        if (name == n.name) {
            phosphor = n.phosphor;
            return true;
        }
    return false;
}

bool ParseOptions(int argc, char** argv, RunOptions& out, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](std::string& dst) {
            if (i + 1 >= argc) {
                error = "option " + a + " needs a value";
                return false;
            }
            dst = argv[++i];
            return true;
        };
        if (a == "--home") { if (!value(out.home)) return false; }
        else if (a == "--adapter") {
            if (!value(out.adapter)) return false;
            int d;
            if (!AdapterFromName(out.adapter, d)) {
                error = "unknown adapter \"" + out.adapter + "\"";
                return false;
            }
        }
        else if (a == "--phosphor") {
            if (!value(out.phosphor)) return false;
            pc::render::Phosphor p;
            if (!PhosphorFromName(out.phosphor, p)) {
                error = "unknown phosphor \"" + out.phosphor + "\" (white, amber or green)";
                return false;
            }
        }
        else if (a == "--headless") out.headless = true;
        else if (a == "--script") { if (!value(out.script)) return false; }
        else if (a == "--log") { if (!value(out.log)) return false; }
        else if (a == "--clock") { if (!value(out.clock)) return false; }
        else if (a == "--help") out.help = true;
        else if (a == "--version") out.version = true;
        else if (a.rfind("--", 0) == 0) {
            // Ours or a mistake; the switch parser sees only DOS-style ones.
            error = "unknown option " + a;
            return false;
        }
        else out.switches.push_back(a);
    }
    if (!out.script.empty() && !out.headless) {
        error = "--script needs --headless";
        return false;
    }
    return true;
}

static std::string ExecutableDirectory(const char* argv0) {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) self = fs::absolute(argv0, ec);
    return self.parent_path().string();
}

// A data directory that does not exist yet is made, so that the settings
// written at the quit have a place to go. Empty, with the reason in error,
// when the name is taken by something else or cannot be made.
static std::string MadeDirectory(const fs::path& dir, bool* made, std::string& error) {
    std::error_code ec;
    fs::path whole = fs::absolute(dir, ec);
    if (ec) whole = dir;
    if (made) *made = false;
    fs::file_status st = fs::status(whole, ec);
    if (fs::exists(st)) {
        if (fs::is_directory(st)) return whole.string();
        error = "the data directory " + whole.string() + " is not a directory";
        return "";
    }
    if (!fs::create_directories(whole, ec) && !fs::is_directory(whole)) {
        error = "cannot create the data directory " + whole.string() + ": " + ec.message();
        return "";
    }
    if (made) *made = true;
    return whole.string();
}

std::string DataDirectory(const RunOptions& options, const char* argv0, std::string& report,
                          std::string& error) {
    report.clear();
    error.clear();
    // A directory the user named: its creation is reported, so that a
    // typing error is noticed before the settings go to the wrong place.
    std::string named = options.home;
    if (named.empty())
        if (const char* env = std::getenv("DORVANE_HOME"); env && *env) named = env;
    if (!named.empty()) {
        bool made;
        std::string dir = MadeDirectory(named, &made, error);
        if (made) report = "created the data directory " + dir;
        return dir;
    }
    std::string exeDir = ExecutableDirectory(argv0);
    std::error_code ec;
    if (fs::exists(fs::path(exeDir) / "DVNPARM.PRM", ec)) return exeDir;
    fs::path base;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = fs::path(home) / ".config";
    else
        base = exeDir;
    return MadeDirectory(base / "dorvane", nullptr, error);
}

void PrintUsage(std::FILE* to) {
    std::fprintf(to,
        "Usage: dorvane [options] [switches]\n"
        "\n"
        "Switches (kept in the parameter file for later runs):\n"
        "  -m                 do not use or check for the mouse\n"
        "  +m                 use the mouse again\n"
        "\n"
        "Options:\n"
        "  --home DIR         data directory (DVNPARM.PRM, PRTFILES.DAT, printer files);\n"
        "                     default $DORVANE_HOME, else the program's directory when it\n"
        "                     holds DVNPARM.PRM, else ~/.config/dorvane\n"
        "  --adapter NAME     the graphics adapter to emulate: vga (default), ega, ega64,\n"
        "                     egamono, cga, mcga, herc, att400, pc3270, ibm8514, none\n"
        "  --phosphor COLOUR  the monochrome monitor of herc and egamono: white (default),\n"
        "                     amber or green\n"
        "  --headless         run without a window, input from a key script\n"
        "  --script FILE      the key script (\"-\" for standard input); with --headless\n"
        "  --log FILE         write events (beep, spawn, exit) to FILE\n"
        "  --clock \"YYYY-MM-DD HH:MM:SS\"  start a virtual clock at that time\n"
        "  --help             this text\n"
        "  --version          the program's version\n");
}
