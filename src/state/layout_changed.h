// Whether the layout in memory differs from its layout file: its pieces,
// its track definitions, its work area and rails, or the file's name. The
// layout is written to its file only on request, so a changed layout is
// asked about before anything drops it.
#pragma once
#include <cstdint>
#include <string>

// Set by every edit of the layout; cleared only by a successful load or
// save of the layout file.
extern bool LayoutChanged;
// Counts every MarkLayoutChanged of the run: a copy of the layout taken
// at one count is older than the layout once the count has moved on.
extern uint64_t LayoutChangeCount;
void MarkLayoutChanged();

// The file the layout was last loaded from or saved to; empty when it has
// been neither (a new layout). A new name (LayoutPath) leaves it: the
// layout's own contents are still in that file.
extern std::string LayoutFileOfRecord;

// A load or save of the layout file at path succeeded.
void LayoutStored(const std::string& path);
