// The main menu's message line: set by start-up, the quit and the menu
// itself, shown by the menu.
#pragma once
#include <string>

// The line's text (81 characters with the NUL).
extern char MainMenuMessage[81];
void SetMainMenuMessage(const std::string& text);
