// The video display settings: the Video Display Menu with its colour-scheme
// cycle, and the Video Adapter Selection that restarts the graphics system.
#pragma once

// The adapter names by graphDriver 0 to 10.
extern const char* const AdapterNames[11];
// The name of a driver; blank for a number outside the table.
const char* AdapterName(int driver);

// Main-menu option 1; returns on Esc.
void VideoDisplayMenu();

// The Video Adapter Selection; returns on Esc. The result is the graphics
// system's error code of a failed restart (the settings then ask for
// detection), else grOk.
int SelectAdapter();

// The colour set from colourScheme: "COLOR1", "COLOR2", anything else MONO.
void ApplyColourScheme();

// colourScheme's successor: MONO (any "M..." scheme) -> COLOR1 -> COLOR2 ->
// MONO.
void NextColourScheme();

// The text row (inside the selection box) of the "*" marker for a driver.
int AdapterMarkerRow(int driver);

// The scheme an adapter change gives: MONO for Hercules, COLOR2 for the
// PC/3270, COLOR1 for the rest.
const char* SchemeForAdapter(int driver);

// Closes the graphics system and starts it again with a driver and mode
// (driver 0 detects): on success the record takes the driver and mode in
// use, the adapter constants, the scheme and the aspect values, and the
// cursor images are rebuilt before text mode returns. On failure the record
// asks for detection (driver and mode 0) and the error code is returned.
int RestartGraphics(int driver, int mode);
