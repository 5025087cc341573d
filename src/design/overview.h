// The F5 overview: the work area at 2 or 1 pixels per inch.
#pragma once

// width, height: the design area's largest x and row. Returns on Esc with
// the design view as it was.
void Overview(int width, int height);
