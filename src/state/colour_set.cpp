#include "state/colour_set.h"

#include <cstring>

ColourSet Colours;

void SelectColourSet(const char* scheme) {
    static const ColourSet COLOR1 = {0x1F, 0x1E, 0x02, 0x1C, 0x71, 0x70, 0x02, 0x74};
    static const ColourSet COLOR2 = {0x71, 0x7E, 0x02, 0x74, 0x2F, 0x20, 0x0F, 0x24};
    static const ColourSet MONO = {0x0F, 0x07, 0x07, 0x0F, 0x7F, 0x70, 0x07, 0x7F};
    if (std::strcmp(scheme, "COLOR1") == 0) Colours = COLOR1;
    else if (std::strcmp(scheme, "COLOR2") == 0) Colours = COLOR2;
    else Colours = MONO;
}
