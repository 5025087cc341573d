// The Track Definition Menu: the 52 keys, edit, delete, copy, save, reload.
#pragma once

void TrackDefinitionMenu();
