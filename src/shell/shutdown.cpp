#include "shell/shutdown.h"

#include <cstdio>
#include <string>

#include "platform/conio.h"
#include "platform/dos.h"
#include "platform/host.h"
#include "shell/main_menu_message.h"
#include "shell/startup.h"
#include "state/layout_changed.h"
#include "state/program_state.h"
#include "state/settings.h"
#include "storage/layout_save.h"
#include "storage/recovery_keeper.h"
#include "storage/unsaved_layout.h"
#include "tracks/param_file.h"
#include "ui/error_box.h"

namespace {

constexpr int EXIT_SETTINGS_NOT_SAVED = 1;

bool Underway = false;
bool AskedAtClose = false;  // the layout had changed when the close came
DropAnswer AnswerAtClose = DropAnswer::NOT_SAVED;

// Should a screen not leave by Esc, the quit goes on from where it is.
void QuitAtOnce() {
    DropRecovery();
    pc::host::Exit(QuitExitCode(Shutdown()));
}

}  // namespace

bool Shutdown(bool quiet) {
    SetMainMenuMessage("");
    // Before start-up has the settings record there is nothing to write.
    bool ok = !SettingsRecordReady || WriteParameterFile();
    if (!ok) {
        // The settings and definitions of this run are lost: say so where
        // it is seen, and where a script or a terminal sees it.
        std::string text = "Cannot save the settings: " + ParamFileFailure();
        std::fprintf(stderr, "dorvane: %s: %s\n", ParamFilePath.c_str(), text.c_str());
        if (!quiet) ShowError(text.c_str());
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

bool ConfirmQuit() { return AskBeforeDroppingLayout(LayoutPath) != DropAnswer::STAY; }

void QuitFromWindow() {
    if (Underway) return;
    AskedAtClose = IsLayoutChanged();
    DropAnswer answer = AskBeforeDroppingLayout(LayoutPath);
    if (answer == DropAnswer::STAY) return;
    Underway = true;
    AnswerAtClose = answer;
    pc::host::AnswerWithEsc(QuitAtOnce);
}

bool QuitUnderway() { return Underway; }

bool FinishQuit() {
    pc::host::StopAnsweringWithEsc();
    Underway = false;
    if (!IsLayoutChanged()) return true;
    if (AnswerAtClose == DropAnswer::SAVED) return SaveLayout(LayoutPath);
    if (AskedAtClose) return true;  // N: the user let the changes go
    return ConfirmQuit();
}

void QuitOnSignal(int signal) {
    // No copy the keeper took earlier may land over the one written here.
    StopRecoveryWrites();
    if (IsLayoutChanged()) {
        std::string why;
        if (KeepUnsavedLayout(LayoutPath, &why))
            std::fprintf(stderr, "dorvane: signal %d: the unsaved layout is kept in %s\n", signal,
                         RecoveryPath(LayoutPath).c_str());
        else
            std::fprintf(stderr, "dorvane: signal %d: cannot keep the unsaved layout in %s: %s\n", signal,
                         RecoveryPath(LayoutPath).c_str(), why.c_str());
    }
    Shutdown(true);
}
