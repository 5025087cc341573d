// The Global Settings form: work area, rails.
#pragma once

void GlobalSettingsMenu();
