/*
 * Applies the mouse switches to the settings record, so it runs after that record is read and
 * before StartMouse tests FLAG_MOUSE.
 */
#include "shell/switches.h"

#include <strings.h>

#include "platform/conio.h"
#include "shell/dos_print.h"
#include "state/settings.h"

void ParseSwitches(const std::vector<std::string>& switches) {
    // The last switch wins: "-m +M" leaves FLAG_MOUSE set.
    for (const std::string& s : switches) {
        if (strcasecmp(s.c_str(), "-m") == 0) {
            Settings.flags &= ~FLAG_MOUSE;
        } else if (strcasecmp(s.c_str(), "+m") == 0) {
            Settings.flags |= FLAG_MOUSE;
        } else {
            DosPrint("Invalid switch: " + s +
                     "  Valid switches are:\n"
                     "  -m:       do not use or check for mouse\n"
                     "  +m:       resume check for mouse\n"
                     "\n"
                     "Press any key to continue.\n");
            // An extended key arrives as 0, then its code; the second read takes that code.
            if (pc::conio::getch() == 0) pc::conio::getch();
        }
    }
}
