// Whether the X window manager can put a window in full screen. Without
// one (a bare X server, a kiosk), SDL's full screen only asks a window
// manager that is not there, and the window must be moved and sized by hand.
// And the window's wait on the X connection.
#include "platform/window_x11.h"

#include <SDL.h>
#include <SDL_syswm.h>

#ifdef DVN_HAVE_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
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
    if (XGetWindowProperty(display, w, property, 0, 1, False, XA_WINDOW, &type, &format, &count, &after,
                           &data)
            == Success
        && type == XA_WINDOW && format == 32 && count == 1)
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
    if (XGetWindowProperty(display, root, supported, 0, 4096, False, XA_ATOM, &type, &format, &count, &after,
                           &data)
            == Success
        && type == XA_ATOM && format == 32) {
        const Atom* atoms = reinterpret_cast<const Atom*>(data);
        for (unsigned long i = 0; i < count && !found; ++i) found = atoms[i] == feature;
    }
    if (data) XFree(data);
    return found;
}

Display* Watched = nullptr;  // the window's X connection, while it is watched
::Window WatchedWindow = 0;
// What X11ShowRects draws with: the window's visual when it takes the
// surface's pixels as they are (else null), a graphics context, and an
// image over the surface's pixels, made again when the surface changes.
Visual* DirectVisual = nullptr;
int DirectDepth = 0;
GC DirectGc = nullptr;
XImage* SurfaceImage = nullptr;
const void* ImagePixels = nullptr;
int ImageW = 0, ImageH = 0, ImagePitch = 0;

constexpr unsigned long RED_MASK = 0xFF0000, GREEN_MASK = 0xFF00, BLUE_MASK = 0xFF;
constexpr int PIXEL_BITS = 32;

// Whether pixels of this depth are 32 bits in an image on this server.
bool ThirtyTwoBitPixels(Display* display, int depth) {
    int count = 0;
    XPixmapFormatValues* formats = XListPixmapFormats(display, &count);
    bool found = false;
    for (int i = 0; formats && i < count; ++i)
        if (formats[i].depth == depth) found = formats[i].bits_per_pixel == PIXEL_BITS;
    if (formats) XFree(formats);
    return found;
}

void DropSurfaceImage() {
    if (!SurfaceImage) return;
    SurfaceImage->data = nullptr;  // the surface's, not the image's to free
    XDestroyImage(SurfaceImage);
    SurfaceImage = nullptr;
    ImagePixels = nullptr;
}

void FindDirectVisual(Display* display, ::Window window) {
    DropSurfaceImage();  // ForgetX11 has done all this, unless watched twice
    if (DirectGc) XFreeGC(display, DirectGc);
    DirectGc = nullptr;
    DirectVisual = nullptr;
    XWindowAttributes a;
    if (!XGetWindowAttributes(display, window, &a) || !a.visual) return;
    const Visual* v = a.visual;
    // DirectColor too (SDL's choice where there is one): the pixels go
    // through the window's colormap whichever way they reach it.
    const bool colours = v->c_class == TrueColor || v->c_class == DirectColor;
    const bool masks = v->red_mask == RED_MASK && v->green_mask == GREEN_MASK && v->blue_mask == BLUE_MASK;
    if (!colours || !masks || (a.depth != 24 && a.depth != 32) || !ThirtyTwoBitPixels(display, a.depth))
        return;
    DirectGc = XCreateGC(display, window, 0, nullptr);
    if (!DirectGc) return;
    DirectVisual = a.visual;
    DirectDepth = a.depth;
}

// A pipe that other threads write to end a sleep. Made once and kept for
// the run, so that a late writer never finds it closed.
int InterruptRead = -1;
std::atomic<int> InterruptWrite{-1};

void MakeInterruptPipe() {
    if (InterruptRead >= 0) return;
    int ends[2];
    if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return;
    InterruptRead = ends[0];
    InterruptWrite = ends[1];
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

bool WatchX11(SDL_Window* window) {
#ifdef DVN_HAVE_X11
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    MakeInterruptPipe();
    if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
        Watched = info.info.x11.display;
        WatchedWindow = info.info.x11.window;
        FindDirectVisual(Watched, WatchedWindow);
    }
    return Watched != nullptr;
#else
    (void)window;
    return false;
#endif
}

void ForgetX11() {
#ifdef DVN_HAVE_X11
    DropSurfaceImage();
    if (Watched && DirectGc) XFreeGC(Watched, DirectGc);
    DirectGc = nullptr;
    DirectVisual = nullptr;
    Watched = nullptr;
    WatchedWindow = 0;
#endif
}

bool X11Watched() {
#ifdef DVN_HAVE_X11
    return Watched != nullptr;
#else
    return false;
#endif
}

bool X11EventsWaiting() {
#ifdef DVN_HAVE_X11
    // Also takes events that the library has read with a reply into its
    // queue: the socket alone would not show them.
    return Watched && XEventsQueued(Watched, QueuedAfterFlush) > 0;
#else
    return false;
#endif
}

bool X11Sleep(int timeoutMs) {
#ifdef DVN_HAVE_X11
    if (!Watched) return true;
    pollfd fds[2] = {{ConnectionNumber(Watched), POLLIN, 0}, {InterruptRead, POLLIN, 0}};
    const int ready = poll(fds, InterruptRead >= 0 ? 2 : 1, timeoutMs < 0 ? -1 : timeoutMs);
    if (ready == 0) return false;
    if (InterruptRead >= 0 && (fds[1].revents & POLLIN)) {
        char drain[64];
        while (read(InterruptRead, drain, sizeof drain) > 0) {}
    }
    return true;  // input, an interrupt, or a signal handler ran: look
#else
    (void)timeoutMs;
    return true;
#endif
}

void X11Interrupt() {
#ifdef DVN_HAVE_X11
    const int fd = InterruptWrite.load();
    const char byte = 1;
    if (fd >= 0 && write(fd, &byte, 1) < 0) {
        // A full pipe wakes the sleep already.
    }
#endif
}

bool X11ShowRects(SDL_Surface* surface, const SDL_Rect* rects, int count) {
#ifdef DVN_HAVE_X11
    if (!Watched || !DirectVisual || !surface || surface->format->format != SDL_PIXELFORMAT_RGB888)
        return false;
    if (!SurfaceImage || ImagePixels != surface->pixels || ImageW != surface->w || ImageH != surface->h
        || ImagePitch != surface->pitch) {
        DropSurfaceImage();
        SurfaceImage = XCreateImage(Watched, DirectVisual, unsigned(DirectDepth), ZPixmap, 0,
                                    static_cast<char*>(surface->pixels), unsigned(surface->w),
                                    unsigned(surface->h), PIXEL_BITS, surface->pitch);
        if (!SurfaceImage) return false;
        // The words lie in this processor's byte order; Xlib turns them
        // round for a server of the other.
        SurfaceImage->byte_order = SDL_BYTEORDER == SDL_LIL_ENDIAN ? LSBFirst : MSBFirst;
        ImagePixels = surface->pixels;
        ImageW = surface->w;
        ImageH = surface->h;
        ImagePitch = surface->pitch;
    }
    for (int i = 0; i < count; ++i) {
        const SDL_Rect& r = rects[i];
        XPutImage(Watched, WatchedWindow, DirectGc, SurfaceImage, r.x, r.y, r.x, r.y, unsigned(r.w),
                  unsigned(r.h));
    }
    XFlush(Watched);
    return true;
#else
    (void)surface, (void)rects, (void)count;
    return false;
#endif
}

}  // namespace pc::window
