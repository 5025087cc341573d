// The orderly quit, and the ways of asking for it: the main menu's F3, the
// window's close button (from whatever screen is open) and a signal.
#pragma once

// Writes the parameter file (once start-up has read or made the settings
// record), restores the screen and the directory. A parameter file that
// cannot be written is shown in the error box (unless quiet: a signal's
// quit asks for no key) and on standard error; the quit then goes on.
// False in that case: the run ends with exit code 1.
bool Shutdown(bool quiet = false);

// The exit code of a quit whose Shutdown returned ok.
int QuitExitCode(bool ok);

// The main menu's F3 or "=": asks about a changed layout first. True when
// the quit goes on.
bool ConfirmQuit();

// The window's close button: asks about a changed layout over whatever is
// on the screen; Esc (or a failed save) leaves the user where he was.
// Otherwise every open screen then leaves the way its Esc leaves it, and
// the main menu quits.
void QuitFromWindow();

// A quit asked from inside a screen is on its way to the main menu.
bool QuitUnderway();

// The main menu, reached with a quit under way: a form that its Esc left
// may have stored what it held. After Y that is saved too; when nothing
// was asked, it is asked now. True when the program quits; false when it
// stays in the main menu (Esc, or a failed save).
bool FinishQuit();

// SIGTERM, SIGHUP, SIGINT: without asking, keeps a changed layout in the
// recovery file beside the layout file (the layout file is not touched)
// and writes the parameter file as a quit does; the host then ends the run
// with 128 + the signal's number.
void QuitOnSignal(int signal);
