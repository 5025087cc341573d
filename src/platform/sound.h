// The PC speaker and the timer delay.
#pragma once

namespace pc::sound {

void sound(unsigned hz);   // start a square wave
void nosound();
void delay(unsigned ms);   // real time in the window, virtual time headless

}  // namespace pc::sound
