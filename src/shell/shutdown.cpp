#include "shell/shutdown.h"

#include <cstdio>
#include <string>

#include "platform/conio.h"
#include "platform/dos.h"
#include "shell/main_menu.h"
#include "shell/startup.h"
#include "state/program_state.h"
#include "state/settings.h"
#include "tracks/param_file.h"
#include "ui/error_box.h"

namespace {

constexpr int EXIT_SETTINGS_NOT_SAVED = 1;

}  // namespace

bool Shutdown() {
    SetMainMenuMessage("");
    bool ok = WriteParameterFile();
    if (!ok) {
        // The settings and definitions of this run are lost: say so where
        // it is seen, and where a script or a terminal sees it.
        std::string text = "Cannot save the settings: " + ParamFileFailure();
        std::fprintf(stderr, "dorvane: %s: %s\n", ParamFilePath.c_str(), text.c_str());
        ShowError(text.c_str());
    }
    if (ParamFile) std::fclose(ParamFile);
    ParamFile = nullptr;
    pc::conio::window(1, 1, 80, 25);  // the quit may come from inside a form
    pc::conio::textattr(7);
    pc::conio::clrscr();
    pc::conio::_setcursortype(pc::conio::_NORMALCURSOR);
    pc::dos::ChangeDirectory(StartupDirectory);
    return ok;
}

int QuitExitCode(bool ok) { return ok ? 0 : EXIT_SETTINGS_NOT_SAVED; }
