// A message that comes while the program waits for a key (the recovery
// file could not be written): said once, on the message line of the screen
// that waits, or else of the next one that does.
#pragma once
#include <cstdint>
#include <string>

void PostNotice(const std::string& text);

// A screen that polls (the design screen) takes the notice itself: true
// once with its text.
bool TakeNotice(std::string& text);

// A text menu's message line, in absolute cells, while the menu waits: a
// notice is written over it at once (and stays until the menu writes its
// own message again).
struct NoticeLine {
    int left, top, width;
    uint8_t attr;
};
// The line on which a notice shows at once; null: none (it waits).
void OfferNoticeLine(const NoticeLine* line);
