// The orderly quit.
#pragma once

// Writes the parameter file, restores the screen and the directory.
void Shutdown();
