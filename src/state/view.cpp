#include "state/view.h"

#include "state/rounding.h"

DesignView View;

void ResetDesignView() {
    View.viewScale = 7;
    View.savedViewScale = 7;
    View.scrollX = 0;
    View.scrollY = 0;
    View.aspect = 1.0;
    View.cursorX = -1;
    View.cursorY = -1;
    View.shadowX = -1;
    View.shadowY = -1;
    View.shadowEnabled = 0;
    View.keyListLower = 1;
}

void WorldToView(int x, int y, int* px, int* py) {
    *px = x - View.scrollX;
    *py = RoundToInt((y - View.scrollY) / View.aspect);
}

void ViewToWorld(int px, int py, int* x, int* y) {
    *x = px + View.scrollX;
    *y = View.scrollY + RoundToInt(py * View.aspect);
}
