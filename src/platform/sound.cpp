// The speaker as a square wave through SDL audio. The device is opened at
// the first tone and closed again after a second of silence; when it cannot
// be opened the speaker is silent and nothing fails.
#include "platform/sound.h"

#include <SDL.h>

#include <atomic>

#include "platform/host.h"

namespace pc::sound {

namespace {

constexpr int SAMPLE_RATE = 44100;
constexpr int16_t AMPLITUDE = 6000;
constexpr Uint32 IDLE_CLOSE_MS = 1000;

SDL_AudioDeviceID Device = 0;
bool AudioFailed = false;            // do not try again in this run
std::atomic<unsigned> Frequency{0};  // read by the audio thread
Uint32 SilentSince = 0;

void Fill(void*, Uint8* stream, int length) {
    static uint64_t phase = 0;  // in 1/SAMPLE_RATE of a cycle; audio thread only
    int16_t* out = reinterpret_cast<int16_t*>(stream);
    int samples = length / int(sizeof(int16_t));
    unsigned hz = Frequency.load(std::memory_order_relaxed);
    if (hz == 0 || hz >= SAMPLE_RATE / 2) {
        SDL_memset(stream, 0, size_t(length));
        phase = 0;
        return;
    }
    for (int i = 0; i < samples; ++i) {
        out[i] = (phase * 2 < SAMPLE_RATE) ? AMPLITUDE : -AMPLITUDE;
        phase = (phase + hz) % SAMPLE_RATE;
    }
}

bool OpenDevice() {
    if (Device) return true;
    if (AudioFailed || pc::host::Headless()) return false;
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        AudioFailed = true;
        return false;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = SAMPLE_RATE;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;  // about 12 ms, so that a 20 ms tone is heard as one
    want.callback = Fill;
    Device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!Device) {
        AudioFailed = true;
        return false;
    }
    return true;
}

}  // namespace

void sound(unsigned hz) {
    if (!OpenDevice()) return;
    Frequency.store(hz, std::memory_order_relaxed);
    SDL_PauseAudioDevice(Device, 0);
}

void nosound() {
    if (!Device) return;
    Frequency.store(0, std::memory_order_relaxed);
    SilentSince = SDL_GetTicks();
}

void delay(unsigned ms) { pc::host::Sleep(ms); }

void ReleaseWhenIdle() {
    if (Device && Frequency.load(std::memory_order_relaxed) == 0 &&
        SDL_GetTicks() - SilentSince >= IDLE_CLOSE_MS)
        Shutdown();
}

void Shutdown() {
    if (!Device) return;
    SDL_CloseAudioDevice(Device);
    Device = 0;
}

}  // namespace pc::sound
