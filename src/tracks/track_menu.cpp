#include "tracks/track_menu.h"

// The track definition screens come with the key table's stored form;
// until then the item returns to the main menu at once.
void TrackDefinitionMenu() {}
