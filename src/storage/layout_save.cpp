#include "storage/layout_save.h"

#include <unistd.h>

#include <new>
#include <string>

#include "platform/dos.h"
#include "state/layout_changed.h"
#include "storage/layout_writer.h"
#include "storage/recovery_keeper.h"
#include "ui/error_box.h"

namespace {

std::string SaveImage;  // the file image of the last save, kept for the next

}  // namespace

bool SaveLayout(const std::string& path) {
    std::string& image = SaveImage;
    bool built = false;
    try {
        built = BuildLayoutImage(image);
    } catch (const std::bad_alloc&) {
        ShowError("Not enough memory to save the layout.");
        return false;
    }
    if (!built) {
        ShowError("Cannot save the layout: more than 32766 track sections.");
        return false;
    }
    if (!pc::dos::ReplaceFile(path, image)) {
        std::string text = "Cannot save the layout: " + pc::dos::ReplaceFailureText();
        ShowError(text.c_str());
        return false;
    }
    LayoutStored(path);
    // The file holds the newest layout now: a kept copy could only be older.
    DropRecovery();
    unlink(RecoveryPath(path).c_str());
    return true;
}
