// A fixture for pixel tests: graphics started in VGA's 640 x 480 mode on a
// VGA machine, closed after each test.
#pragma once
#include <gtest/gtest.h>

#include "platform/display.h"
#include "platform/graphics.h"

struct VgaScreen : ::testing::Test {
    void SetUp() override {
        pc::display::InstalledAdapter = pc::display::VGA;
        int driver = pc::bgi::VGA, mode = pc::bgi::VGAHI;
        pc::bgi::initgraph(&driver, &mode, "");
        ASSERT_EQ(pc::bgi::graphresult(), pc::bgi::grOk);
    }
    void TearDown() override { pc::bgi::closegraph(); }

    // Absolute screen pixel.
    static int Px(int x, int y) {
        return pc::display::Pixels[size_t(y) * size_t(pc::display::GfxWidth) + size_t(x)];
    }
};
