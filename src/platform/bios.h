// PC BIOS services: the keyboard buffer and flags byte and the video mode
// query.
#pragma once
#include <cstdint>

namespace pc::bios {

// Keyboard flags byte bits (0040:0017).
enum : uint8_t {
    KF_RSHIFT = 0x01,
    KF_LSHIFT = 0x02,
    KF_CTRL = 0x04,
    KF_ALT = 0x08,
    KF_SCROLL = 0x10,
    KF_NUM = 0x20,
    KF_CAPS = 0x40,
    KF_INSERT = 0x80
};

// INT 16h. KeyService(0) waits for and removes a key; KeyService(1) returns
// the waiting key's word without removing it, or 0 when none waits (it lets
// the front end deliver input first); KeyService(2) the flags byte.
int KeyService(int function);
uint8_t GetKeyboardFlags();
void SetKeyboardFlags(uint8_t flags);

// The producer side, used by the front ends. The buffer holds 16 words;
// PushKey returns false when it is full.
bool PushKey(uint16_t word);
bool KeyBufferEmpty();
void ClearKeyBuffer();
// A key press as the keyboard interrupt takes it: the Insert key (0x5200;
// not the keypad's 0 with Num Lock, 0x5230) toggles the Insert flag, then
// the word goes into the buffer.
// Returns false when the buffer is full (the toggle still happens).
bool PressKey(uint16_t word);
// Empties the buffer and clears the flags (a fresh machine; tests).
void ResetKeyboard();
// When the last key went into the buffer, on the host's ElapsedMs clock.
uint64_t LastKeyAt();

// INT 10h function 0Fh: the current video mode (3 in text mode; in
// graphics mode the mode number that adapter's BIOS uses, never a text
// mode number).
int VideoMode();

}  // namespace pc::bios
