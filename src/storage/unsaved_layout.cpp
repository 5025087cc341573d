#include "storage/unsaved_layout.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <new>
#include <vector>

#include "platform/dos.h"
#include "state/layout_changed.h"
#include "storage/layout_save.h"
#include "storage/layout_writer.h"
#include "storage/recovery_keeper.h"
#include "ui/error_box.h"
#include "ui/question_box.h"

namespace {

constexpr size_t SHOWN_NAME = 40;  // the file's name in the question, at most

const char NO_FILE_OF_ITS_OWN[] =
    "The layout has no file of its own yet: give it a name (3) and save it (2) first.";

std::string ShownName(const std::string& path) {
    size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.size() > SHOWN_NAME) name = "..." + name.substr(name.size() - (SHOWN_NAME - 3));
    return name;
}

bool Newer(const struct stat& a, const struct stat& b) {
    if (a.st_mtim.tv_sec != b.st_mtim.tv_sec) return a.st_mtim.tv_sec > b.st_mtim.tv_sec;
    return a.st_mtim.tv_nsec > b.st_mtim.tv_nsec;
}

}  // namespace

DropAnswer AskBeforeDroppingLayout(const std::string& saveTo) {
    if (!IsLayoutChanged()) return DropAnswer::NOT_SAVED;
    const std::vector<std::string> lines = {
        "The layout, with its track definitions and settings,",
        "has changed since it was last saved.",
        saveTo.empty() ? std::string("Save it first?") : "Save it to " + ShownName(saveTo) + " first?",
        "",
        "   Y - save      N - do not save      ESC - go back",
    };
    const int answer =
        AskQuestion(lines, "Layout, definitions or settings changed since saved. Save? Y/N", "YN");
    if (answer == 'N') return DropAnswer::NOT_SAVED;
    if (answer != 'Y') return DropAnswer::STAY;
    if (saveTo.empty()) {
        ShowError(NO_FILE_OF_ITS_OWN);
        return DropAnswer::STAY;
    }
    return SaveLayout(saveTo) ? DropAnswer::SAVED : DropAnswer::STAY;
}

bool KeepUnsavedLayout(const std::string& layoutPath, std::string* why) {
    std::string image;
    try {
        if (!BuildLayoutImage(image)) {
            *why = "more than 32766 track sections";
            return false;
        }
    } catch (const std::bad_alloc&) {
        *why = "not enough memory";
        return false;
    }
    if (!pc::dos::ReplaceFile(RecoveryPath(layoutPath), image)) {
        *why = std::strerror(errno);
        return false;
    }
    return true;
}

bool RecoveryFileWaits(const std::string& layoutPath) {
    struct stat kept, layout;
    if (stat(RecoveryPath(layoutPath).c_str(), &kept) != 0 || !S_ISREG(kept.st_mode)) return false;
    if (stat(layoutPath.c_str(), &layout) != 0) return true;
    return Newer(kept, layout);
}
