// The speaker in the window, on a machine without a sound device.
#include <gtest/gtest.h>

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
}
