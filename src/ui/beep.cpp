#include "ui/beep.h"

#include "platform/host.h"
#include "platform/sound.h"

void Beep() {
    pc::sound::sound(480);
    pc::sound::delay(30);
    pc::sound::nosound();
    pc::sound::sound(540);
    pc::sound::delay(20);
    pc::sound::nosound();
    pc::host::Log("beep");
}
