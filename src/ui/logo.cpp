#include "ui/logo.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/conio.h"
#include "state/settings.h"
#include "ui/boxes.h"
#include "ui/error_box.h"

uint8_t* LogoImage = nullptr;

void DiscardLogo() {
    std::free(LogoImage);
    LogoImage = nullptr;
}

namespace {

constexpr uint8_t BLACK_BG = 0x00, BLUE_BG = 0x10;
constexpr uint8_t WHITE = 0x0F, RED = 0x04, BLUE = 0x01;

void Put(const char* text, uint8_t background, uint8_t foreground) {
    pc::conio::textattr(background | foreground);
    pc::conio::cputs(text);
}

// The locomotive inside the frame: roof and chimney, the body with the
// letters, the wheels and the lamp.
void DrawLocomotive() {
    if (Settings.colourScheme[0] == 'M') {
        Put("\r\n    D V N  \r\n", BLACK_BG, WHITE);
        return;
    }
    Put(" ", BLACK_BG, WHITE);
    Put("   ", BLUE_BG, WHITE);
    Put("  ", BLACK_BG, WHITE);
    Put(" ", BLUE_BG, WHITE);
    Put("  ", BLACK_BG, WHITE);
    Put(" ", BLUE_BG, WHITE);
    Put("\r\n  ", BLACK_BG, WHITE);
    Put("  D V N  \r\n", BLUE_BG, WHITE);
    Put("   ", BLACK_BG, WHITE);
    Put("()", BLUE_BG, RED);
    Put(" ", BLACK_BG, RED);
    Put("()", BLUE_BG, RED);
    Put("  ", BLACK_BG, RED);
    Put("o", BLUE_BG, RED);
    Put("\\", BLACK_BG, BLUE);
}

}  // namespace

int DrawLogo(int col, int row) {
    namespace c = pc::conio;
    c::text_info ti;
    c::gettextinfo(&ti);
    int winWidth = ti.winright - ti.winleft + 1, winHeight = ti.winbottom - ti.wintop + 1;
    if (winWidth < LOGO_WIDTH || winHeight < LOGO_HEIGHT || col < 1 || row < 1
        || col + LOGO_WIDTH - 1 > winWidth || row + LOGO_HEIGHT - 1 > winHeight)
        return -1;
    int left = ti.winleft + col - 1, top = ti.wintop + row - 1;
    int right = left + LOGO_WIDTH - 1, bottom = top + LOGO_HEIGHT - 1;
    if (LogoImage) {
        c::puttext(left, top, right, bottom, LogoImage);
        return 0;
    }

    c::window(left, top, right, bottom);
    c::clrscr();
    c::textattr(BLACK_BG | WHITE);
    DrawTitledBox("");
    c::window(left + 1, top + 1, right - 1, bottom - 1);
    DrawLocomotive();

    int result = 0;
    DiscardLogo();
    LogoImage = static_cast<uint8_t*>(std::malloc(LOGO_WIDTH * LOGO_HEIGHT * 2));
    if (LogoImage) {
        c::gettext(left, top, right, bottom, LogoImage);
    } else {
        // The logo stays on the screen and is built again next time.
        std::string message =
            std::string("Not enough memory for LOGO. Unable to continue.: ") + std::strerror(errno) + "\n";
        c::window(ti.winleft, ti.wintop, ti.winright, ti.winbottom);
        ShowError(message.c_str());
        result = -2;
    }
    c::window(ti.winleft, ti.wintop, ti.winright, ti.winbottom);
    c::gotoxy(ti.curx, ti.cury);
    c::textattr(ti.attribute);
    return result;
}
