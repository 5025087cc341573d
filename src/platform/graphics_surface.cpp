// Off-screen surfaces: the graphics calls draw into a window of a picture
// instead of the screen, with settings of their own.
#include <algorithm>

#include "platform/graphics_internal.h"

namespace pc::bgi {

namespace internal {

Surface* Target = nullptr;

}  // namespace internal

using namespace internal;

namespace {

// The surface's colours: those of a VGA screen.
constexpr int SURFACE_COLOURS = 16;

// The screen's graphics state while a surface is the target.
GraphState ScreenState;

}  // namespace

Surface MakeSurface(int width, int height) {
    Surface s{};
    s.width = std::max(width, 1);
    s.height = std::max(height, 1);
    return s;
}

void SetSurfaceWindow(Surface& s, int left, int top, int width, int height) {
    left = std::clamp(left, 0, s.width);
    top = std::clamp(top, 0, s.height);
    s.left = left;
    s.top = top;
    s.windowWidth = std::clamp(width, 0, s.width - left);
    s.windowHeight = std::clamp(height, 0, s.height - top);
    s.pixels.assign(size_t(s.windowWidth) * size_t(s.windowHeight), 0);
}

void BeginSurface(Surface& s) {
    if (Target) EndSurface();
    ScreenState = G;
    Target = &s;
    G.started = true;
    G.driver = VGA;
    G.mode = VGAHI;
    G.width = s.width;
    G.height = s.height;
    G.colours = SURFACE_COLOURS;
    G.result = grOk;
    ResetSettings();
}

void EndSurface() {
    if (!Target) return;
    // What was registered while the surface was drawn on stays registered.
    GraphState drawn = G;
    G = ScreenState;
    std::copy(std::begin(drawn.driverRegistered), std::end(drawn.driverRegistered), G.driverRegistered);
    G.smallFontRegistered = drawn.smallFontRegistered;
    Target = nullptr;
}

}  // namespace pc::bgi
