// The speaker in the window, on a machine without a sound device.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "platform/sound.h"
#include "platform/window.h"

namespace {

// Sets an environment variable for the test's length.
class EnvSetting {
public:
    EnvSetting(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) had_ = true, old_ = old;
        setenv(name, value, 1);
    }
    ~EnvSetting() {
        if (had_) setenv(name_, old_.c_str(), 1);
        else unsetenv(name_);
    }

private:
    const char* name_;
    bool had_ = false;
    std::string old_;
};

}  // namespace

TEST(Sound, WithoutADeviceABeepWritesNothingAndIsNotTriedAgain) {
    pc::sound::ForgetFailure();
    EnvSetting video("SDL_VIDEODRIVER", "offscreen");
    // ALSA names a missing card on standard error; no machine has card 63.
    EnvSetting audio("SDL_AUDIODRIVER", "alsa");
    EnvSetting device("AUDIODEV", "hw:63,0");
    ASSERT_TRUE(pc::window::Open());
    testing::internal::CaptureStderr();
    pc::sound::sound(480);
    pc::sound::nosound();
    pc::sound::sound(540);
    pc::sound::nosound();
    pc::sound::ReleaseWhenIdle();
    std::string written = testing::internal::GetCapturedStderr();
    bool unavailable = pc::sound::Unavailable();
    pc::window::Close();
    EXPECT_EQ(written, "");
    EXPECT_TRUE(unavailable);
    pc::sound::ForgetFailure();
}

// A device that opened is let go after a second of silence, so that an
// idle program keeps no audio thread busy, and opened again for the next
// tone.
TEST(Sound, AnOpenedDeviceIsReleasedAfterASecondOfSilence) {
    pc::sound::ForgetFailure();
    EnvSetting video("SDL_VIDEODRIVER", "offscreen");
    EnvSetting audio("SDL_AUDIODRIVER", "dummy");
    ASSERT_TRUE(pc::window::Open());
    pc::sound::sound(480);
    bool opened = pc::sound::DeviceOpen();
    pc::sound::nosound();
    pc::sound::ReleaseWhenIdle();
    bool keptAtFirst = pc::sound::DeviceOpen();
    SDL_Delay(1100);
    pc::sound::ReleaseWhenIdle();
    bool released = !pc::sound::DeviceOpen();
    pc::sound::sound(540);
    bool reopened = pc::sound::DeviceOpen();
    pc::sound::nosound();
    pc::window::Close();
    EXPECT_TRUE(opened);
    EXPECT_TRUE(keptAtFirst);
    EXPECT_TRUE(released);
    EXPECT_TRUE(reopened);
}
