// Saving the layout to its file.
#pragma once
#include <string>

// Writes the layout in memory to path through a temporary file in the same
// directory that reaches the disk before it is renamed over the old file,
// so a failed save leaves the old file whole. A failure is shown in the
// error box with the system's reason. On success the layout counts as
// unchanged (LayoutStored); DefinitionsChanged is left alone.
bool SaveLayout(const std::string& path);

// The file image of the layout in memory, as SaveLayout writes it; false
// with more pieces than the count word can number.
bool BuildLayoutImage(std::string& image);
