// The program's only sound: a refused key or value.
#pragma once

// 480 Hz for 30 ms, then 540 Hz for 20 ms; logged as "beep".
void Beep();
