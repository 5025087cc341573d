// What the program derives from the graphics driver in use.
#pragma once

// pixelAspectBase, pixelAspect and the graphics prompt area, by graphDriver.
void SetAdapterConstants();
// The graphics aspect ratio and the view's aspect, from pixelAspect; needs
// graphics running.
void SetAspectValues();
// The scheme a new record gets for a driver: "MONO", "COLOR2" or "COLOR1".
const char* DefaultSchemeFor(int driver);
