// The command line's DOS-style switches.
#pragma once
#include <string>
#include <vector>

// "-m" / "+m", any case; anything else prints the invalid-switch text and
// waits for a key.
void ParseSwitches(const std::vector<std::string>& switches);
