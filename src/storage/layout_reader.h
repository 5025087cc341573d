// Loading a layout file: the whole file is checked before anything in
// memory changes.
#pragma once
#include <cstdio>
#include <string>

#include "storage/layout_records.h"

// Replaces the layout, the key table and the layout's settings by those of
// the layout file open for binary reading at its start. The whole file is
// read and checked first: a damaged or unreadable file is refused with a
// message that says what is wrong and leaves memory as it was. A link that
// the piece it names does not return is opened. What older files hold and
// no layout may is mended, and the message says so after LAYOUT_LOADED: a
// key with a measurement of 0 is left out with every piece of it (their
// neighbours' links opened), and a join to a structure is opened on both
// sides. The message is LAYOUT_LOADED alone when nothing was mended.
// Returns whether the layout was replaced.
bool LoadLayout(std::FILE* stream, char message[LAYOUT_MESSAGE_SIZE]);

// Whether the last LoadLayout that replaced the layout mended it.
extern bool LayoutLoadMended;

// A layout loaded from path counts as stored there (LayoutStored), unless
// the load mended it: it is then changed, so that the mended layout is
// offered for saving.
void LayoutLoadedFrom(const std::string& path);

// Opens a layout file for reading without ever blocking. Null when it
// cannot be opened, the message then "Cannot open layout file: " and the
// system's reason, or for a FIFO, a device or a directory (notRegular set)
// "NAME is not a regular file.".
std::FILE* OpenLayoutFile(const std::string& path, char message[LAYOUT_MESSAGE_SIZE], bool* notRegular);

// Opens the file as above, loads it and closes it. A load counts the
// layout as unchanged, with path as its file (LayoutStored).
bool LoadLayoutFile(const std::string& path, char message[LAYOUT_MESSAGE_SIZE]);
