// The orderly quit.
#pragma once

// Writes the parameter file, restores the screen and the directory. A
// parameter file that cannot be written is shown in the error box and on
// standard error; the quit then goes on. False in that case: the run ends
// with exit code 1.
bool Shutdown();

// The exit code of a quit whose Shutdown returned ok.
int QuitExitCode(bool ok);
