// Text on the screen as DOS printed it, before the menus exist.
#pragma once
#include <string>

// "\n" starts a new line.
void DosPrint(const std::string& text);
