#include "state/layout_changed.h"

void MarkLayoutChanged() { ++EditedLayout.changeCount; }

void LayoutStored(const std::string& path) {
    EditedLayout.storedCount = EditedLayout.changeCount;
    EditedLayout.fileOfRecord = path;
}
