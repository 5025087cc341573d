// The words for keys that are no track piece (ZeroSizeMeasurement), shared
// by the forms that refuse to make one and the readers that drop one.
#pragma once
#include <cstddef>
#include <string>

// "F not stored: a length of 0.00 is not a track piece." with the verb
// given ("stored", "copied").
std::string NotATrackPieceText(char key, const char* measurement, const char* verb);

// The keys named and why they are no track piece, in at most room
// characters where the letters can be cut to fit: "Key F" and its
// measurement for one key ("Key F left out (a length of 0.00)"), "Keys F,
// H" and "size 0" for several or when firstMeasurement is null, as many
// letters as fit (then "..."). The form is "<keys> <done> (<why>)<tail>".
std::string ZeroSizeKeysText(const std::string& keys, const char* firstMeasurement, const char* done,
                             const std::string& tail, std::size_t room);
