#include "ui/help.h"

// The help panels come with the forms; until then asking for help returns
// to the screen at once.
void ShowHelp(const char*) {}
