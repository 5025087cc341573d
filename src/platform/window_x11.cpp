// Whether the X window manager can put a window in full screen. Without
// one (a bare X server, a kiosk), SDL's full screen only asks a window
// manager that is not there, and the window must be moved and sized by hand.
#include "platform/window_x11.h"

#include <SDL.h>
#include <SDL_syswm.h>

#ifdef DVN_HAVE_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace pc::window {

#ifdef DVN_HAVE_X11
namespace {

// The window that a property of type WINDOW on w names, or 0.
Window WindowProperty(Display* display, Window w, Atom property) {
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    Window found = 0;
    if (XGetWindowProperty(display, w, property, 0, 1, False, XA_WINDOW, &type, &format, &count,
                           &after, &data) == Success &&
        type == XA_WINDOW && format == 32 && count == 1)
        found = *reinterpret_cast<Window*>(data);
    if (data) XFree(data);
    return found;
}

// Xlib's default handler ends the program on an error; a check window
// that has just gone away is no reason to.
int IgnoreError(Display*, XErrorEvent*) { return 0; }

bool Supports(Display* display, Window root, Atom feature) {
    Atom supported = XInternAtom(display, "_NET_SUPPORTED", True);
    if (supported == None) return false;
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    bool found = false;
    if (XGetWindowProperty(display, root, supported, 0, 4096, False, XA_ATOM, &type, &format,
                           &count, &after, &data) == Success &&
        type == XA_ATOM && format == 32) {
        const Atom* atoms = reinterpret_cast<const Atom*>(data);
        for (unsigned long i = 0; i < count && !found; ++i) found = atoms[i] == feature;
    }
    if (data) XFree(data);
    return found;
}

}  // namespace
#endif

bool WindowManagerFullScreen(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return true;  // other systems always have a window manager
#ifdef DVN_HAVE_X11
    Display* display = info.info.x11.display;
    Window root = DefaultRootWindow(display);
    // A running window manager names its check window on the root, and the
    // check window names itself (a stale property from one that has ended
    // does not).
    Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    Atom fullScreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", True);
    if (check == None || fullScreen == None) return false;
    XSync(display, False);
    int (*previous)(Display*, XErrorEvent*) = XSetErrorHandler(IgnoreError);
    Window manager = WindowProperty(display, root, check);
    bool running = manager && WindowProperty(display, manager, check) == manager;
    XSync(display, False);
    XSetErrorHandler(previous);
    return running && Supports(display, root, fullScreen);
#else
    return true;
#endif
}

}  // namespace pc::window
