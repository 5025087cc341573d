// The SDL window: shows the emulated display as a monitor would, and turns
// the host's keyboard and mouse into BIOS keys and mouse driver input.
// It redraws only when the display, the blink phase or the pointer changed,
// and then only the part of the window that changed; while the program
// polls for input it sleeps in SDL's event wait.
#include "platform/window.h"

#include <SDL.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/bios.h"
#include "platform/cp437.h"
#include "platform/display.h"
#include "platform/host.h"
#include "platform/mouse.h"
#include "platform/render.h"
#include "platform/signals.h"
#include "platform/sound.h"

namespace pc::window {

namespace {

constexpr Uint32 BLINK_MS = 267;  // a PC's blink: about 1.9 cycles a second

SDL_Window* Window = nullptr;
Uint32 WakeEvent = 0;  // pushed by the signal thread to end an event wait
Uint32 BlinkEpoch = 0;
bool DriverWaits = false;  // the video driver can sleep until an event comes

// What the last picture showed, to tell when another is needed and which
// part of the window it touches.
bool Drawn = false;          // false: draw the whole window again
bool Exposed = false;        // the window system lost its copy: show it again
uint32_t DrawnGeneration = 0;
bool DrawnBlinkOn = false;
bool DrawnPointer = false;
int DrawnPointerX = 0, DrawnPointerY = 0;
std::vector<uint32_t> Shown;  // the monitor frame in the window
int ShownW = 0, ShownH = 0;
SDL_Rect ShownRect{};        // where it lies in the window
SDL_Surface* ShownSurface = nullptr;
std::vector<uint32_t> Frame;  // the next one
std::vector<int> SourceColumn;

int Buttons = 0;            // host buttons held, driver bits
bool SwallowText = false;   // the last key press was delivered whole

bool BlinkOn(Uint32 now) { return ((now - BlinkEpoch) / BLINK_MS) % 2 == 0; }

Uint32 MsToNextFlip(Uint32 now) { return BLINK_MS - (now - BlinkEpoch) % BLINK_MS; }

// The picture changes with the blink phase only when something blinks.
bool BlinkMatters() {
    using namespace pc::display;
    if (GraphicsActive) return false;
    if (CursorVisible) return true;
    for (const auto& row : Text)
        for (const Cell& cell : row)
            if (cell.attr & 0x80) return true;
    return false;
}

// Native size of the emulated screen and its 4:3 monitor size.
void ScreenSizes(int& nativeW, int& nativeH, int& monitorW, int& monitorH) {
    using namespace pc::display;
    if (GraphicsActive && GfxWidth > 0 && GfxHeight > 0) {
        nativeW = GfxWidth;
        nativeH = GfxHeight;
    } else {
        nativeW = TEXT_COLS * 8;
        nativeH = TEXT_ROWS * TextCellHeight();
    }
    monitorW = nativeW;
    monitorH = nativeW * 3 / 4;
}

// Where the monitor picture lies in the window: the largest integer scale
// that fits, centred; a window smaller than the picture shrinks it to fit.
SDL_Rect PictureRect(int outW, int outH, int monitorW, int monitorH) {
    SDL_Rect r;
    int scale = std::min(outW / monitorW, outH / monitorH);
    if (scale >= 1) {
        r.w = monitorW * scale;
        r.h = monitorH * scale;
    } else if (outW * monitorH < outH * monitorW) {
        r.w = outW;
        r.h = std::max(1, outW * monitorH / monitorW);
    } else {
        r.h = outH;
        r.w = std::max(1, outH * monitorW / monitorH);
    }
    r.x = (outW - r.w) / 2;
    r.y = (outH - r.h) / 2;
    return r;
}

void PointerState(bool& shown, int& x, int& y) {
    shown = pc::mouse::PointerVisible();
    x = y = 0;
    if (!shown) return;
    pc::mouse::PointerPosition(&x, &y);
    if (!pc::display::GraphicsActive) {  // the text pointer is a whole cell
        x /= 8;
        y /= 8;
    }
}

// Colours to the window surface's pixel format; the screen has few colours,
// so the last one is kept.
struct PixelWriter {
    SDL_PixelFormat* format;
    uint32_t lastRgb = 0xFFFFFFFF, lastPixel = 0;
    uint32_t Map(uint32_t rgb) {
        if (rgb != lastRgb) {
            lastRgb = rgb;
            lastPixel = SDL_MapRGB(format, Uint8(rgb >> 16), Uint8(rgb >> 8), Uint8(rgb));
        }
        return lastPixel;
    }
    void Put(Uint8* at, uint32_t rgb) {
        uint32_t pixel = Map(rgb);
        switch (format->BytesPerPixel) {
        case 4: *reinterpret_cast<uint32_t*>(at) = pixel; break;
        case 2: *reinterpret_cast<uint16_t*>(at) = uint16_t(pixel); break;
        default: SDL_memcpy(at, &pixel, format->BytesPerPixel); break;
        }
    }
};

// Scales the part of Frame that covers window pixels [x0, x1) x [y0, y1)
// into the surface, nearest neighbour; the rest of the window is black.
void DrawArea(SDL_Surface* surface, const SDL_Rect& picture, int width, int height,
              int x0, int y0, int x1, int y1) {
    PixelWriter writer{surface->format};
    int bpp = surface->format->BytesPerPixel;
    SourceColumn.resize(size_t(std::max(0, x1 - x0)));
    for (int x = x0; x < x1; ++x) {
        int dx = x - picture.x;
        SourceColumn[size_t(x - x0)] = dx < 0 || dx >= picture.w ? -1 : dx * width / picture.w;
    }
    for (int y = y0; y < y1; ++y) {
        Uint8* out = static_cast<Uint8*>(surface->pixels) + size_t(y) * surface->pitch + size_t(x0) * bpp;
        int dy = y - picture.y;
        if (dy < 0 || dy >= picture.h) {
            for (int x = x0; x < x1; ++x, out += bpp) writer.Put(out, 0);
            continue;
        }
        const uint32_t* in = &Frame[size_t(dy * height / picture.h) * width];
        for (int i = 0; i < x1 - x0; ++i, out += bpp)
            writer.Put(out, SourceColumn[size_t(i)] < 0 ? 0 : in[SourceColumn[size_t(i)]]);
    }
}

// The frame's pixels that differ from what the window shows, as a box in
// frame pixels; false when none do.
bool ChangedBox(int width, int height, int& left, int& top, int& right, int& bottom) {
    left = width;
    right = -1;
    top = -1;
    bottom = -1;
    for (int y = 0; y < height; ++y) {
        const uint32_t* a = &Frame[size_t(y) * width];
        const uint32_t* b = &Shown[size_t(y) * width];
        if (std::equal(a, a + width, b)) continue;
        if (top < 0) top = y;
        bottom = y;
        int l = 0, r = width - 1;
        while (a[l] == b[l]) ++l;
        while (a[r] == b[r]) --r;
        left = std::min(left, l);
        right = std::max(right, r);
    }
    return top >= 0;
}

void Present(bool force) {
    if (!Window) return;
    Uint32 now = SDL_GetTicks();
    bool blinkOn = BlinkOn(now);
    bool pointer;
    int px, py;
    PointerState(pointer, px, py);
    bool changed = !Drawn || force || DrawnGeneration != pc::display::Generation ||
                   pointer != DrawnPointer || (pointer && (px != DrawnPointerX || py != DrawnPointerY)) ||
                   (blinkOn != DrawnBlinkOn && BlinkMatters());
    if (!changed) {
        if (Exposed) SDL_UpdateWindowSurface(Window);
        Exposed = false;
        return;
    }
    SDL_Surface* surface = SDL_GetWindowSurface(Window);
    if (!surface) return;
    DrawnGeneration = pc::display::Generation;
    DrawnBlinkOn = blinkOn;
    DrawnPointer = pointer;
    DrawnPointerX = px;
    DrawnPointerY = py;

    int width, height;
    pc::render::MonitorFrame(Frame, width, height, blinkOn);
    SDL_Rect picture = PictureRect(surface->w, surface->h, width, height);
    bool whole = !Drawn || surface != ShownSurface || width != ShownW || height != ShownH || !SDL_RectEquals(&picture, &ShownRect);
    SDL_Rect area{0, 0, surface->w, surface->h};
    if (!whole) {
        // Only the part that changed goes to the window (a blinking
        // cursor is one cell).
        int left, top, right, bottom;
        if (!ChangedBox(width, height, left, top, right, bottom)) {
            if (Exposed) SDL_UpdateWindowSurface(Window);
            Exposed = false;
            return;
        }
        area.x = picture.x + left * picture.w / width;
        area.y = picture.y + top * picture.h / height;
        area.w = picture.x + ((right + 1) * picture.w + width - 1) / width - area.x;
        area.h = picture.y + ((bottom + 1) * picture.h + height - 1) / height - area.y;
    }
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    DrawArea(surface, picture, width, height, area.x, area.y, area.x + area.w, area.y + area.h);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    if (whole || Exposed) SDL_UpdateWindowSurface(Window);
    else SDL_UpdateWindowSurfaceRects(Window, &area, 1);
    Exposed = false;
    Drawn = true;
    Shown.swap(Frame);
    ShownW = width;
    ShownH = height;
    ShownRect = picture;
    ShownSurface = surface;
}

// Window pixels to the mouse driver's coordinates.
void PointerMoved(int windowX, int windowY) {
    int nativeW, nativeH, monitorW, monitorH;
    ScreenSizes(nativeW, nativeH, monitorW, monitorH);
    int winW, winH, outW, outH;
    SDL_GetWindowSize(Window, &winW, &winH);
    SDL_GetWindowSizeInPixels(Window, &outW, &outH);
    if (winW <= 0 || winH <= 0 || outW <= 0 || outH <= 0) return;
    int ox = windowX * outW / winW, oy = windowY * outH / winH;  // high-DPI outputs
    SDL_Rect r = PictureRect(outW, outH, monitorW, monitorH);
    int x = (ox - r.x) * nativeW / r.w;
    int y = (oy - r.y) * nativeH / r.h;
    x = std::clamp(x, 0, nativeW - 1);
    y = std::clamp(y, 0, nativeH - 1);
    if (!pc::display::GraphicsActive) y = y * 8 / pc::display::TextCellHeight();
    pc::mouse::HostMotion(x, y);
}

void ToggleFullScreen() {
    bool full = SDL_GetWindowFlags(Window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(Window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void UpdateFlags() {
    uint8_t old = pc::bios::GetKeyboardFlags();
    uint8_t flags = FlagsFromMods(SDL_GetModState(), old);
    if (flags != old) pc::bios::SetKeyboardFlags(flags);
}

void KeyDown(const SDL_KeyboardEvent& e) {
    unsigned mods = e.keysym.mod;
    int key = e.keysym.sym;
    SwallowText = false;
    if ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && (mods & KMOD_ALT)) {
        if (!e.repeat) ToggleFullScreen();
        SwallowText = true;
        return;
    }
    int word = KeyWord(key, mods);
    if (word == KEY_FROM_TEXT) return;
    SwallowText = true;
    if (word == KEY_NONE) return;
    // A full buffer loses the key, as on a PC.
    if (word == 0x5200) {
        // Insert toggles the BIOS's Insert state on the press itself, not
        // when the key repeats; the pad's 0 with Num Lock (0x5230) does not.
        if (!e.repeat) pc::bios::PressKey(uint16_t(word));
        return;
    }
    pc::bios::PushKey(uint16_t(word));
}

void TextTyped(const char* text) {
    if (SwallowText) {  // the key press already gave its word
        SwallowText = false;
        return;
    }
    std::string s(text);
    size_t pos = 0;
    while (pos < s.size()) {
        uint16_t word = TextWord(pc::cp437::DecodeUtf8(s, pos));
        if (word) pc::bios::PushKey(word);
    }
}

int ButtonBit(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_LEFT: return pc::mouse::LEFT;
    case SDL_BUTTON_RIGHT: return pc::mouse::RIGHT;
    case SDL_BUTTON_MIDDLE: return pc::mouse::MIDDLE;
    default: return 0;
    }
}

// Handles one event; false when the rest should wait for the next pass (a
// button went down, so that the program sees it down before any release).
bool Handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:
        pc::host::RequestClose();
        break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) Drawn = false;
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED) Exposed = true;
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && Buttons) {
            // A release that goes to another window must not leave the
            // program waiting for it.
            Buttons = 0;
            pc::mouse::HostButtons(0);
        }
        break;
    case SDL_KEYDOWN:
        KeyDown(e.key);
        break;
    case SDL_KEYUP:
        SwallowText = false;  // text that comes later is not that key's
        break;
    case SDL_TEXTINPUT:
        TextTyped(e.text.text);
        break;
    case SDL_MOUSEMOTION:
        PointerMoved(e.motion.x, e.motion.y);
        break;
    case SDL_MOUSEBUTTONDOWN:
        PointerMoved(e.button.x, e.button.y);
        Buttons |= ButtonBit(e.button.button);
        pc::mouse::HostButtons(Buttons);
        return false;
    case SDL_MOUSEBUTTONUP:
        PointerMoved(e.button.x, e.button.y);
        Buttons &= ~ButtonBit(e.button.button);
        pc::mouse::HostButtons(Buttons);
        break;
    default:
        break;
    }
    return true;
}

// False when it stopped at a button press that the program has yet to see.
bool HandlePending() {
    SDL_Event e;
    bool all = true;
    while (SDL_PollEvent(&e))
        if (!Handle(e)) {
            all = false;
            break;
        }
    UpdateFlags();
    pc::sound::ReleaseWhenIdle();
    return all;
}

// Sleeps until an event comes or at most timeoutMs, then handles what came.
// Video drivers that cannot wait for events themselves would have SDL look
// for them every millisecond; there the window looks every 10 ms.
void WaitFor(Uint32 timeoutMs) {
    SDL_Event e;
    bool got;
    if (DriverWaits) {
        got = SDL_WaitEventTimeout(&e, int(timeoutMs));
    } else {
        Uint32 start = SDL_GetTicks();
        while (!(got = SDL_PollEvent(&e))) {
            Uint32 elapsed = SDL_GetTicks() - start;
            if (elapsed >= timeoutMs) break;
            SDL_Delay(std::min<Uint32>(10, timeoutMs - elapsed));
        }
    }
    if (got && !Handle(e)) {
        UpdateFlags();
        return;
    }
    HandlePending();
}

// From the signal thread: SDL's event queue takes events from any thread.
void WakeFromSignal() {
    if (!WakeEvent) return;
    SDL_Event e{};
    e.type = WakeEvent;
    SDL_PushEvent(&e);
}

}  // namespace

bool Open() {
    if (Window) return true;
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // The program takes its signals itself (platform/signals.h).
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        SDL_Log("Cannot start the display: %s", SDL_GetError());
        return false;
    }
    // The window is drawn by the processor, a changed cell at a time. Where
    // the system has its own window buffers, keep SDL from putting a 3D
    // renderer behind the window surface: without a graphics card that
    // renderer costs more for every small change than drawing the cell.
    const char* driver = SDL_GetCurrentVideoDriver();
    auto is = [driver](const char* name) { return driver && !SDL_strcmp(driver, name); };
    if (is("x11") || is("offscreen") || is("dummy"))
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    DriverWaits = is("x11") || is("wayland") || is("windows") || is("cocoa");
    int scale = 1;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w >= 2 * 640 && usable.h >= 2 * 480)
        scale = 2;
    Window = SDL_CreateWindow("Dorvane", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              640 * scale, 480 * scale, SDL_WINDOW_RESIZABLE);
    if (!Window) {
        SDL_Log("Cannot open the window: %s", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    SDL_SetWindowMinimumSize(Window, 320, 240);
    if (!SDL_GetWindowSurface(Window)) {
        SDL_Log("Cannot draw in the window: %s", SDL_GetError());
        Close();
        return false;
    }
    SDL_ShowCursor(SDL_DISABLE);  // the mouse driver draws its own pointer
    WakeEvent = SDL_RegisterEvents(1);
    if (WakeEvent == Uint32(-1)) WakeEvent = 0;
    pc::signals::SetWakeHook(WakeFromSignal);
    SDL_StartTextInput();
    BlinkEpoch = SDL_GetTicks();
    Drawn = false;
    UpdateFlags();  // the lock keys as the host has them
    Present(true);
    return true;
}

void Pump(bool block) {
    if (!Window) return;
    // A press already waiting goes to the program before anything else is
    // handled, or a release queued behind it would hide it.
    bool pressWaits = !HandlePending();
    Present(false);
    if (pressWaits && !block) return;
    // A signal ends the wait: the host takes it.
    while (pc::bios::KeyBufferEmpty() && !pc::signals::Pending()) {
        WaitFor(MsToNextFlip(SDL_GetTicks()));
        Present(false);
        if (!block) break;
    }
}

void Sleep(unsigned ms) {
    if (!Window) {
        SDL_Delay(ms);
        return;
    }
    Uint32 start = SDL_GetTicks();
    HandlePending();
    Present(false);
    for (;;) {
        Uint32 elapsed = SDL_GetTicks() - start;
        if (elapsed >= ms || pc::signals::Pending()) break;
        WaitFor(std::min<Uint32>(ms - elapsed, MsToNextFlip(SDL_GetTicks())));
        Present(false);
    }
}

void Close() {
    pc::signals::SetWakeHook(nullptr);
    pc::sound::Shutdown();
    if (Window) SDL_DestroyWindow(Window);
    Window = nullptr;
    Drawn = false;
    Shown.clear();
    ShownW = ShownH = 0;
    SDL_Quit();
}

}  // namespace pc::window
