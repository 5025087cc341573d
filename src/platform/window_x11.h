// What the window needs to know of the X window system.
#pragma once

struct SDL_Window;
struct SDL_Surface;
struct SDL_Rect;

namespace pc::window {

// True when a window manager can make the window full screen (always true
// on systems other than X11); false on an X server without one.
bool WindowManagerFullScreen(SDL_Window* window);

// The window's own wait on X11. SDL's event wait looks into the X
// connection several times on every wake; this looks once, and sleeps on
// the connection's socket.
// Starts watching the window's X connection; false when it has none.
bool WatchX11(SDL_Window* window);
void ForgetX11();
bool X11Watched();
// Whether X events wait (read, or on the socket); flushes the requests first.
bool X11EventsWaiting();
// Sleeps until the socket has input, X11Interrupt is called or timeoutMs
// pass (negative: no timeout); false when the time ran out.
bool X11Sleep(int timeoutMs);
// From any thread: ends the X11Sleep under way, or else the next one.
void X11Interrupt();

// Shows rectangles of the window surface on the watched window at once,
// without the round trip to the server that SDL's update makes after every
// picture (for a blinking cursor that round trip is a second wake-up at
// every flip). False when it cannot (no X11, or the window's visual does
// not take the surface's 0x00RRGGBB pixels as they are): SDL's update
// must show them.
bool X11ShowRects(SDL_Surface* surface, const SDL_Rect* rects, int count);

}  // namespace pc::window
