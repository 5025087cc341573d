// The Track Section Edit form: the type and measurements of one key.
#pragma once

// keyAndInUse: the key letter in bits 0-6, 0x80 when a layout piece uses
// the key (the form then only shows the definition and returns on any key).
// On return the slot holds the edited definition, or is empty when the
// edit ended with no type.
// The key in the low 7 bits; EDIT_KEY_IN_USE when a piece uses it.
constexpr int EDIT_KEY_MASK = 0x7F;
constexpr int EDIT_KEY_IN_USE = 0x80;
void EditTrackSection(int keyAndInUse);
