// Graphics state kept by scope: a routine that draws takes what it needs
// and leaves the screen's settings, or its pixels, as it found them.
//
//     {
//         SavedGraphicsState keep;            // viewport, colour, styles, position
//         SavedPixels under(l, t, r, b);      // the pixels a box will cover
//         if (!under.Saved()) return;         // out of memory: nothing drawn
//         ... draw the box, wait ...
//     }                                       // pixels back, then settings back
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/graphics.h"

// The viewport, colour, line, fill (with the user pattern) and text
// settings and the current position; put back when the scope ends.
struct SavedGraphicsState {
    SavedGraphicsState();
    ~SavedGraphicsState();
    SavedGraphicsState(const SavedGraphicsState&) = delete;
    SavedGraphicsState& operator=(const SavedGraphicsState&) = delete;

    pc::bgi::viewporttype viewport;
    int colour;
    pc::bgi::linesettingstype lines;
    pc::bgi::fillsettingstype fill;
    char fillPattern[8];
    pc::bgi::textsettingstype text;
    int x, y;
};

// The pixels of a rectangle in screen coordinates (whatever the viewport),
// put back exactly when the scope ends. The image goes into the caller's
// buffer when it is given and large enough, else onto the heap; when the
// heap refuses, Saved() is false and nothing is put back.
struct SavedPixels {
    SavedPixels(int left, int top, int right, int bottom, uint8_t* buffer = nullptr,
                std::size_t bufferSize = 0);
    ~SavedPixels();
    SavedPixels(const SavedPixels&) = delete;
    SavedPixels& operator=(const SavedPixels&) = delete;

    bool Saved() const { return image != nullptr; }
    // Puts the pixels back now (they are put back only once).
    void Restore();

    int left, top;
    uint8_t* image = nullptr;
    bool owned = false;
};
