// The SDL window: shows the emulated display as a monitor would, and turns
// the host's keyboard and mouse into BIOS keys and mouse driver input.
// It redraws only when the display, the blink phase or the pointer changed,
// and sleeps in SDL's event wait while the program polls for input.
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
#include "platform/sound.h"

namespace pc::window {

namespace {

constexpr Uint32 BLINK_MS = 267;  // a PC's blink: about 1.9 cycles a second

SDL_Window* Window = nullptr;
SDL_Renderer* Renderer = nullptr;
SDL_Texture* Texture = nullptr;
int TextureWidth = 0, TextureHeight = 0;
void (*CloseHandler)() = nullptr;
Uint32 BlinkEpoch = 0;

// What the last picture showed, to tell when another is needed.
bool Drawn = false;
uint32_t DrawnGeneration = 0;
bool DrawnBlinkOn = false;
bool DrawnPointer = false;
int DrawnPointerX = 0, DrawnPointerY = 0;

int Buttons = 0;            // host buttons held, driver bits
bool SwallowText = false;   // the last key press was delivered whole
std::vector<uint32_t> Frame;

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

void Present(bool force) {
    if (!Renderer) return;
    Uint32 now = SDL_GetTicks();
    bool blinkOn = BlinkOn(now);
    bool pointer;
    int px, py;
    PointerState(pointer, px, py);
    bool changed = !Drawn || force || DrawnGeneration != pc::display::Generation ||
                   pointer != DrawnPointer || (pointer && (px != DrawnPointerX || py != DrawnPointerY)) ||
                   (blinkOn != DrawnBlinkOn && BlinkMatters());
    if (!changed) return;
    Drawn = true;
    DrawnGeneration = pc::display::Generation;
    DrawnBlinkOn = blinkOn;
    DrawnPointer = pointer;
    DrawnPointerX = px;
    DrawnPointerY = py;

    int width, height;
    pc::render::MonitorFrame(Frame, width, height, blinkOn);
    if (!Texture || width != TextureWidth || height != TextureHeight) {
        if (Texture) SDL_DestroyTexture(Texture);
        Texture = SDL_CreateTexture(Renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                    width, height);
        TextureWidth = width;
        TextureHeight = height;
        if (!Texture) return;
    }
    SDL_UpdateTexture(Texture, nullptr, Frame.data(), width * int(sizeof(uint32_t)));
    int outW, outH;
    SDL_GetRendererOutputSize(Renderer, &outW, &outH);
    SDL_Rect dest = PictureRect(outW, outH, width, height);
    SDL_SetRenderDrawColor(Renderer, 0, 0, 0, 255);
    SDL_RenderClear(Renderer);
    SDL_RenderCopy(Renderer, Texture, nullptr, &dest);
    SDL_RenderPresent(Renderer);
}

// Window pixels to the mouse driver's coordinates.
void PointerMoved(int windowX, int windowY) {
    int nativeW, nativeH, monitorW, monitorH;
    ScreenSizes(nativeW, nativeH, monitorW, monitorH);
    int winW, winH, outW, outH;
    SDL_GetWindowSize(Window, &winW, &winH);
    SDL_GetRendererOutputSize(Renderer, &outW, &outH);
    if (winW <= 0 || winH <= 0) return;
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
    if (word == 0x5200) {
        // The BIOS toggles its Insert state on the key itself (not when the
        // key repeats) and still puts the key in the buffer.
        if (e.repeat) return;
        pc::bios::SetKeyboardFlags(pc::bios::GetKeyboardFlags() ^ pc::bios::KF_INSERT);
    }
    pc::bios::PushKey(uint16_t(word));  // a full buffer loses the key, as on a PC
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
    case SDL_QUIT: {
        static bool closing = false;  // the handler's own waits see no second close
        if (closing) break;
        closing = true;
        if (CloseHandler) CloseHandler();
        else pc::host::Exit(0);
        closing = false;
        break;
    }
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            Drawn = false;
        break;
    case SDL_KEYDOWN:
        KeyDown(e.key);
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

void HandlePending() {
    SDL_Event e;
    while (SDL_PollEvent(&e))
        if (!Handle(e)) break;
    UpdateFlags();
    pc::sound::ReleaseWhenIdle();
}

// Sleeps until an event comes or at most timeoutMs, then handles what came.
void WaitFor(Uint32 timeoutMs) {
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, int(timeoutMs)) && !Handle(e)) {
        UpdateFlags();
        return;
    }
    HandlePending();
}

}  // namespace

bool Open() {
    if (Window) return true;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        SDL_Log("Cannot start the display: %s", SDL_GetError());
        return false;
    }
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
    Renderer = SDL_CreateRenderer(Window, -1, 0);
    if (!Renderer) Renderer = SDL_CreateRenderer(Window, -1, SDL_RENDERER_SOFTWARE);
    if (!Renderer) {
        SDL_Log("Cannot draw in the window: %s", SDL_GetError());
        Close();
        return false;
    }
    SDL_ShowCursor(SDL_DISABLE);  // the mouse driver draws its own pointer
    SDL_StartTextInput();
    BlinkEpoch = SDL_GetTicks();
    Drawn = false;
    UpdateFlags();  // the lock keys as the host has them
    Present(true);
    return true;
}

void Pump(bool block) {
    if (!Window) return;
    HandlePending();
    Present(false);
    while (pc::bios::KeyBufferEmpty()) {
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
        if (elapsed >= ms) break;
        WaitFor(std::min<Uint32>(ms - elapsed, MsToNextFlip(SDL_GetTicks())));
        Present(false);
    }
}

void Close() {
    pc::sound::Shutdown();
    if (Texture) SDL_DestroyTexture(Texture);
    if (Renderer) SDL_DestroyRenderer(Renderer);
    if (Window) SDL_DestroyWindow(Window);
    Texture = nullptr;
    Renderer = nullptr;
    Window = nullptr;
    TextureWidth = TextureHeight = 0;
    SDL_Quit();
}

void SetCloseHandler(void (*handler)()) { CloseHandler = handler; }

}  // namespace pc::window
