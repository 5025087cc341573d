// What the window needs to know of the X window system.
#pragma once

struct SDL_Window;

namespace pc::window {

// True when a window manager can make the window full screen (always true
// on systems other than X11); false on an X server without one.
bool WindowManagerFullScreen(SDL_Window* window);

}  // namespace pc::window
