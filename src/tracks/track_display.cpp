#include "tracks/track_display.h"

// The drawing comes with the piece geometry; until then the Track
// Definition Menu shows itself again at once.
void DisplayTrackDefinition(const TrackDef*) {}
