#include "state/layout_changed.h"

bool LayoutChanged = false;
uint64_t LayoutChangeCount = 0;
std::string LayoutFileOfRecord;

void MarkLayoutChanged() {
    LayoutChanged = true;
    ++LayoutChangeCount;
}

void LayoutStored(const std::string& path) {
    LayoutChanged = false;
    LayoutFileOfRecord = path;
}
