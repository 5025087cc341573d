// A one-line question on the graphics screen, answered with one key.
#pragma once

// What PromptBox gives for Esc, or when the image under the box could not
// be kept.
constexpr int PROMPT_ESCAPED = 255;

// Shows the message in a framed box whose upper-left corner is (x, y),
// screen pixels, and waits (getch: keyboard only) for one of the characters
// of answers; any other key beeps. A negative x or y, or one that would
// take the box out of the graphics area, places the box itself: x at 50,
// y above the design cursor, or below it when the cursor is near the top.
// Returns the character, or PROMPT_ESCAPED for Esc or lack of memory
// (shown). The pixels under the box and the graphics settings are put back.
int PromptBox(int x, int y, const char* message, const char* answers);
