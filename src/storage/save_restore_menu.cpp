#include "storage/save_restore_menu.h"

// The save/restore menu comes with the layout files; until then the item
// returns to the main menu at once.
void SaveRestoreMenu() {}
