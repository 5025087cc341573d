// The eight text attributes of the colour scheme in force: text screens
// take their colours only from here.
#pragma once
#include <cstdint>

struct ColourSet {
    uint8_t attrMenuFrame, attrMenuItem, attrField, attrMessage;
    uint8_t attrPanelFrame, attrPanelText, attrPanelField, attrPanelMessage;
};
extern ColourSet Colours;

// "COLOR1", "COLOR2", anything else MONO.
void SelectColourSet(const char* scheme);
