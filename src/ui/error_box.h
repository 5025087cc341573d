// The one error box of the program, in text or graphics mode.
#pragma once
#include <string>

// Shows the message in a box, waits for a key or a click and restores the
// screen under the box exactly.
void ShowError(const char* message);

// The message as the box shows it: at most two lines of at most 50
// characters, broken at a line end or the last blank of the first 51.
struct ErrorLines {
    std::string first, second;
};
ErrorLines SplitErrorMessage(const char* message);
