// The Layout Design Screen's command loop.
#pragma once

// 0 back to the main menu; 'D', F2, F4, 'S' hand-over requests.
int RunDesignScreen();
