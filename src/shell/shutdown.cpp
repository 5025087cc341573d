#include <cstdio>

#include "platform/conio.h"
#include "platform/dos.h"
#include "shell/program_state.h"
#include "shell/settings.h"
#include "shell/startup.h"



void Shutdown() {
    SetMainMenuMessage("");
    std::FILE* f = ParamFile;
    if (f)
        std::fseek(f, 0, SEEK_SET);
    else
        f = std::fopen(ParamFilePath.c_str(), "wb");
    if (f) {
        uint8_t image[SETTINGS_RECORD_SIZE];
        EncodeSettings(Settings, image);
        std::fwrite(image, 1, sizeof image, f);
        std::fclose(f);
    }
    ParamFile = nullptr;
    pc::conio::textattr(7);
    pc::conio::clrscr();
    pc::conio::_setcursortype(pc::conio::_NORMALCURSOR);
    pc::dos::ChangeDirectory(StartupDirectory);
}
