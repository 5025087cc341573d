// The speaker as a square wave through SDL audio. The device is opened at
// the first tone and closed again after a second of silence; when it cannot
// be opened the speaker is silent for the rest of the run, nothing fails and
// nothing is written to the terminal (the event log still has every beep).
#include "platform/sound.h"

#include <SDL.h>

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>

#include "platform/host.h"
#include "platform/window.h"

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

// Standard error goes nowhere while it lives: the sound libraries below SDL
// (ALSA above all) write their complaints of a missing device straight to
// the terminal, and a beep that cannot sound is no error to the user.
class QuietStderr {
public:
    QuietStderr() {
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
    }
    ~QuietStderr() {
        std::fflush(stderr);
        if (saved_ < 0) return;
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_;
};

bool OpenDevice() {
    if (Device) return true;
    if (AudioFailed || !pc::window::IsOpen()) return false;
    QuietStderr quiet;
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
    if (Device && Frequency.load(std::memory_order_relaxed) == 0
        && SDL_GetTicks() - SilentSince >= IDLE_CLOSE_MS)
        Shutdown();
}

bool Unavailable() { return AudioFailed; }

bool DeviceOpen() { return Device != 0; }

void ForgetFailure() { AudioFailed = false; }

void Shutdown() {
    if (!Device) return;
    SDL_CloseAudioDevice(Device);
    Device = 0;
}

}  // namespace pc::sound
