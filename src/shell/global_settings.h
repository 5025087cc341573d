// The Global Settings form: work area, rails.
#pragma once
#include <string>

void GlobalSettingsMenu();

// The lines under the work-area fields: how many 4 x 4 ft sections the
// size makes, or blanks when either side is 0.
std::string SectionSummary(int widthFt, int depthFt);
