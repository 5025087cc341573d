#include "shell/shutdown.h"

#include <cstdio>

#include "platform/conio.h"
#include "platform/dos.h"
#include "shell/main_menu.h"
#include "shell/startup.h"
#include "state/program_state.h"
#include "state/settings.h"
#include "tracks/param_file.h"

void Shutdown() {
    SetMainMenuMessage("");
    WriteParameterFile();
    if (ParamFile) std::fclose(ParamFile);
    ParamFile = nullptr;
    pc::conio::window(1, 1, 80, 25);  // the quit may come from inside a form
    pc::conio::textattr(7);
    pc::conio::clrscr();
    pc::conio::_setcursortype(pc::conio::_NORMALCURSOR);
    pc::dos::ChangeDirectory(StartupDirectory);
}
