// Help panels by topic name ("Main", ...): a framed text panel centred
// over the current window, closed with Esc or a right click. "Edit Keys"
// (Alt-F1 from any other panel) and "Layout Command Keys" (Alt-F2 from
// "Edit Keys") open over it.
#pragma once
#include <cstddef>

// Shows the topic's panel and returns when it is closed. Does nothing on
// the graphics screen or for a topic the store does not hold.
void ShowHelp(const char* topic);

// The store: "~%<topic>" then its text, each NUL-terminated, up to the
// heading "~%<eod>". Lines are separated by "\n\r".
extern const char HelpTexts[];
extern const size_t HelpTextsSize;

// The text of a topic, or null when the store does not hold it.
const char* FindHelpText(const char* topic);

// Where a topic's panel goes in a window (absolute cells): the frame spans
// columns left to left + width + 2 and rows top to top + lines + 1; the
// shadow takes one more column and row.
struct HelpPanel {
    int left, top;
    int width;  // W: room for the longest line (its leading "\r" counted) + 1
    int lines;  // L
};
HelpPanel PlaceHelpPanel(const char* topic, const char* text, int winLeft, int winTop, int winRight,
                         int winBottom);
