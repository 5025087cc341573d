// The layout file's image of the layout in memory.
#pragma once
#include <string>

// The file image of the layout in memory, as a save writes it; false
// with more pieces than the count word can number.
bool BuildLayoutImage(std::string& image);
