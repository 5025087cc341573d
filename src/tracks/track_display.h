// The drawing of one definition in a window on the graphics screen.
#pragma once

struct TrackDef;

void DisplayTrackDefinition(const TrackDef* def);
