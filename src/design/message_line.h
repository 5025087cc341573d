// The design screen's message line.
#pragma once

inline constexpr const char REDRAWING_MESSAGE[] = "  *** Redrawing display. Please wait. ***";
inline constexpr const char SCROLL_LIMIT_MESSAGE[] =
    "You have reached the limit of scrolling in this direction.";
inline constexpr const char MOVE_LIMIT_MESSAGE[] = "The track cannot be moved further in this direction.";

// Clears the strip of the message line, then sets the design-area viewport.
void ClearMessageLine();
// Writes text at the message line's start (without clearing it first),
// then colour 15 and the design-area viewport again.
void ShowMessage(const char* text, int colour);
// The redrawing message, then every piece; non-zero when a piece was drawn.
int RedrawLayout();
