// Saving the layout to its file.
#pragma once
#include <string>

// Writes the layout in memory to path through a temporary file in the same
// directory that reaches the disk before it is renamed over the old file,
// so a failed save leaves the old file whole. A failure is shown in the
// error box with the system's reason. On success the layout counts as
// unchanged (LayoutStored) and its recovery file goes; DefinitionsChanged
// is left alone.
bool SaveLayout(const std::string& path);
