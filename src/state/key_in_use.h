// Whether a key's definition is frozen by the layout.
#pragma once

struct LayoutDocument;

// True when a piece of the edited layout, or of doc, stores this key slot.
bool IsKeyInUse(int slot);
bool IsKeyInUse(const LayoutDocument& doc, int slot);
