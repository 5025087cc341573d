// The SDL window front end. host.cpp calls these when not headless.
#pragma once
#include <cstdint>

struct SDL_Window;

namespace pc::window {

bool Open();              // creates the window, audio and input; false on failure
void Pump(bool block);    // handles events; block: wait until a key is in the buffer
void Sleep(unsigned ms);  // waits for real, keeps handling events
void Close();
// From any thread: ends the event wait with an event of the window's own.
void Wake();
bool IsOpen();         // the window is there (the speaker sounds only then)
SDL_Window* Handle();  // the SDL window, null when closed (the benchmarks size it)

// The window is never smaller than the 720 x 540 monitor picture.
constexpr int MIN_WIDTH = 720, MIN_HEIGHT = 540;
// The first window: the largest 4:3 size within this share (per cent) of the
// usable screen area, at most the maximum, at least the minimum size.
constexpr int FIRST_SHARE = 85;
constexpr int FIRST_MAX_WIDTH = 1440, FIRST_MAX_HEIGHT = 1080;
void FirstWindowSize(int usableW, int usableH, int& width, int& height);

// Key mapping (window_keys.cpp), free of SDL state so that it can be tested
// without a window.
//
// The BIOS word of a key press, from SDL's key code (SDL_Keycode) and
// modifier state (SDL_Keymod): > 0 the word to put in the buffer;
// KEY_FROM_TEXT when the key's character is to come from text input (so
// that the user's layout decides it); KEY_NONE when a PC gives no code for
// it (any text it produces is to be ignored too).
constexpr int KEY_FROM_TEXT = 0;
constexpr int KEY_NONE = -1;
int KeyWord(int sdlKey, unsigned sdlMods);
// The BIOS word of a typed character: its code page 437 code with the scan
// code of the US keyboard key that gives it (0 outside ASCII); 0 when code
// page 437 has no such character.
uint16_t TextWord(char32_t c);
// The US keyboard scan code of an ASCII character, 0 when no key gives it.
uint8_t UsScanCode(char32_t c);
// The BIOS keyboard flags byte from SDL's modifier state. The Insert bit is
// not a host modifier: it is taken from oldFlags.
uint8_t FlagsFromMods(unsigned sdlMods, uint8_t oldFlags);

}  // namespace pc::window
