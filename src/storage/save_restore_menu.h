// The Track Layout Save/Restore Menu: the layout file's name, loading,
// saving, a new name, the escape to the command processor, help.
#pragma once
#include <string>

// Runs until Esc.
void SaveRestoreMenu();

// The layout path as the menu's path line shows it: whole when it fits in
// width cells, else "..." and its end.
std::string ShownLayoutPath(const std::string& path, size_t width);
