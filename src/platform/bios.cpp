#include "platform/bios.h"

#include "platform/display.h"
#include "platform/host.h"

namespace pc::bios {

namespace {

constexpr int KEY_BUFFER_WORDS = 16;
uint16_t KeyBuffer[KEY_BUFFER_WORDS];
int KeyHead = 0;  // next word to take
int KeyCount = 0;
uint8_t KeyFlags = 0;
uint64_t LastKeyTime = 0;

constexpr uint16_t INSERT_KEY = 0x5200;

}  // namespace

bool PushKey(uint16_t word) {
    LastKeyTime = host::ElapsedMs();
    if (KeyCount == KEY_BUFFER_WORDS) return false;
    KeyBuffer[(KeyHead + KeyCount) % KEY_BUFFER_WORDS] = word;
    ++KeyCount;
    return true;
}

bool PressKey(uint16_t word) {
    if (word == INSERT_KEY) KeyFlags ^= KF_INSERT;
    return PushKey(word);
}

bool KeyBufferEmpty() { return KeyCount == 0; }

void ClearKeyBuffer() {
    KeyHead = 0;
    KeyCount = 0;
}

void ResetKeyboard() {
    ClearKeyBuffer();
    KeyFlags = 0;
    LastKeyTime = 0;
}

uint64_t LastKeyAt() { return LastKeyTime; }

uint8_t GetKeyboardFlags() { return KeyFlags; }
void SetKeyboardFlags(uint8_t flags) { KeyFlags = flags; }

int KeyService(int function) {
    switch (function) {
    case 0: {
        while (KeyCount == 0) host::AwaitInput(host::Wait::BLOCK);
        const uint16_t word = KeyBuffer[KeyHead];
        KeyHead = (KeyHead + 1) % KEY_BUFFER_WORDS;
        --KeyCount;
        return word;
    }
    case 1:
        if (KeyCount == 0) host::AwaitInput(host::Wait::POLL);
        return KeyCount ? KeyBuffer[KeyHead] : 0;
    case 2: return KeyFlags;
    default: return 0;
    }
}

int VideoMode() {
    using namespace pc::display;
    if (!GraphicsActive) return 3;
    switch (GraphDriver) {
    case CGA: return GraphMode == 4 ? 0x06 : 0x04;  // 640x200 2 colours, else 320x200
    case MCGA:
        if (GraphMode == 5) return 0x11;  // 640x480 2 colours
        return GraphMode == 4 ? 0x06 : 0x04;
    case EGA:
    case EGA64: return GraphMode == 0 ? 0x0E : 0x10;  // 640x200 or 640x350
    case EGAMONO: return 0x0F;
    case VGA:
        if (GraphMode == 0) return 0x0E;
        return GraphMode == 1 ? 0x10 : 0x12;
    case ATT400: return 0x40;
    case IBM8514: return 0x13;
    case HERCMONO:
    case PC3270:
        // These adapters' graphics modes have no BIOS number; report the
        // monochrome graphics mode rather than the text mode 7 the BIOS
        // would still show, so that nothing takes them for text.
        return 0x0F;
    default: return 0x12;
    }
}

}  // namespace pc::bios
