// The PC speaker and the timer delay.
#pragma once

namespace pc::sound {

void sound(unsigned hz);  // start a square wave
void nosound();
void delay(unsigned ms);  // real time in the window, virtual time headless

// For the window: closes the audio device after a while of silence, so that
// an idle program keeps no audio thread busy. Called from its event loop.
void ReleaseWhenIdle();
// Closes the audio device (before SDL is shut down).
void Shutdown();
// The audio device could not be opened: the speaker stays silent for the
// rest of the run.
bool Unavailable();
// Tests: the device is open; forget a failed open.
bool DeviceOpen();
void ForgetFailure();

}  // namespace pc::sound
