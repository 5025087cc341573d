#include "shell/video_menu.h"

// The video display settings come with the forms; until then the item
// returns to the main menu at once.
void VideoDisplayMenu() {}
