// The SDL window front end. host.cpp calls these when not headless.
#pragma once

namespace pc::window {

bool Open();                 // creates the window, audio and input; false on failure
void Pump(bool block);       // handles events; block: wait until a key is in the buffer
void Sleep(unsigned ms);     // waits for real, keeps handling events
void Close();
void SetCloseHandler(void (*handler)());

}  // namespace pc::window
