// The Track Section Edit form: the type and measurements of one key.
#pragma once
#include <string>

// keyAndInUse: the key letter in bits 0-6, 0x80 when a layout piece uses
// the key (the form then only shows the definition and returns on any key).
// On return the slot holds the edited definition, or is empty when the
// edit ended with no type. Values that make no track piece (a measurement
// of 0) are not stored and leave the slot as it was: the result then says
// why, for the Track Definition Menu's message line ("F not stored: a
// length of 0.00 is not a track piece."); otherwise it is empty.
constexpr int EDIT_KEY_MASK = 0x7F;
constexpr int EDIT_KEY_IN_USE = 0x80;
std::string EditTrackSection(int keyAndInUse);
