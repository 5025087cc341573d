// The Track Layout Save/Restore Menu.
#pragma once

void SaveRestoreMenu();
