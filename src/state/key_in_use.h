// Whether a key's definition is frozen by the layout.
#pragma once

// True when a piece of the layout stores this key slot.
bool IsKeyInUse(int slot);
