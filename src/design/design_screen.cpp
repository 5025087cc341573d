#include "design/design_screen.h"

// The design screen comes later; until then the item returns to the main
// menu at once.
int RunDesignScreen() { return 0; }
