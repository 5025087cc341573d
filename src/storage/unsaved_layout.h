// The question before a changed layout is dropped (a quit, a load over it),
// and the recovery file that keeps a changed layout when a signal ends the
// run.
#pragma once
#include <string>

enum class DropAnswer {
    STAY,       // Esc, or a save that failed (its error box shown): drop nothing
    SAVED,      // Y: the layout was saved to its file
    NOT_SAVED,  // N, or nothing had changed: go on
};

// When the layout has changed since it was last saved, asks on the screen
// in use whether to save it to saveTo first. An empty saveTo means the
// layout has no file of its own that a save could go to without harm: Y is
// then refused with an error box.
DropAnswer AskBeforeDroppingLayout(const std::string& saveTo);

// Writes the layout in memory to the recovery file of layoutPath, whole or
// not at all, as every save does; the layout file is not touched. False
// with the reason in *why.
bool KeepUnsavedLayout(const std::string& layoutPath, std::string* why);

// Whether the recovery file of layoutPath is a regular file newer than the
// layout file (or there is no layout file).
bool RecoveryFileWaits(const std::string& layoutPath);
