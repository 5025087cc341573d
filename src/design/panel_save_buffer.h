// The one buffer that keeps the pixels under the design screen's panels;
// the key panel and the piece data panel are never open together.
#pragma once
#include <cstddef>
#include <cstdint>

// The key panel's rectangle, the larger of the two panels.
constexpr int KEY_PANEL_WIDTH = 393, KEY_PANEL_HEIGHT = 121;

struct PanelBuffer {
    uint8_t* data;
    std::size_t size;
};

// A buffer that holds the image of the key panel's rectangle on the adapter
// in use: taken from the heap by the first panel and kept for the run (taken
// again, larger, only when an adapter needs more). When the heap refuses,
// the error box has said so and the result is {null, 0}: open no panel.
PanelBuffer PanelSaveBuffer();

// Gives the buffer back to the heap; the next panel takes a new one.
void ReleasePanelSaveBuffer();
