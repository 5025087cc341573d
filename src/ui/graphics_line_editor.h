// The one-line editor of the graphics screen: a text edited in the current
// viewport, one cell of the default 8 x 8 font per character.
#pragma once
#include <cstddef>

// Edits the NUL-terminated text in buffer (size bytes) in place. The field
// has as many cells as the viewport is wide, but never more than the buffer
// holds; a shorter text is padded with blanks, and all the cells go back
// into the buffer. An exclusive-or cursor marks the cell; typing inserts
// while the BIOS Insert flag is on, else overwrites, and the last cell is
// always overwritten.
// Returns the key that ended the editing: Esc, Tab, Shift-Tab, Enter, F1
// to F10, Up or Down. -1 when the viewport is lower than a character or
// narrower than one, the text is longer than the field, or memory for the
// cursor is lacking (shown in the error box); -2 without a buffer.
int EditGraphicsLine(char* buffer, std::size_t size);
