// The Track Section Copy Menu: one key's definition copied to another.
#pragma once

void TrackCopyMenu();
