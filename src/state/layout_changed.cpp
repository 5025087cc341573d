#include "state/layout_changed.h"

void MarkLayoutChanged() { ++Layout.changeCount; }

void LayoutStored(const std::string& path) {
    Layout.storedCount = Layout.changeCount;
    Layout.fileOfRecord = path;
}
