#include "state/layout_changed.h"

bool LayoutChanged = false;
std::string LayoutFileOfRecord;

void MarkLayoutChanged() { LayoutChanged = true; }

void LayoutStored(const std::string& path) {
    LayoutChanged = false;
    LayoutFileOfRecord = path;
}
