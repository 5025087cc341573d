#include "shell/global_settings.h"

// The global settings form comes with the layout files; until then the
// item returns to the main menu at once.
void GlobalSettingsMenu() {}
