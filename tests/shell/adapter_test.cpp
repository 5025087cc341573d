#include <gtest/gtest.h>

#include "shell/adapter.h"
#include "state/program_state.h"
#include "state/settings.h"

namespace {

TEST(AdapterConstants, ByDriver) {
    struct {
        int driver, aspect, areaHeight, areaWidth;
    } rows[] = {
        {1, 240, 120, 576}, {2, 100, 288, 576}, {3, 137, 210, 576}, {4, 137, 210, 576}, {5, 137, 210, 576},
        {6, 100, 288, 576}, {7, 155, 201, 660}, {8, 100, 288, 576}, {9, 100, 288, 576}, {10, 143, 201, 576},
    };
    for (const auto& r : rows) {
        Settings.graphDriver = int16_t(r.driver);
        SetAdapterConstants();
        EXPECT_EQ(Settings.pixelAspectBase, 100);
        EXPECT_EQ(Settings.pixelAspect, r.aspect) << r.driver;
        EXPECT_EQ(GraphicsAreaHeight, r.areaHeight) << r.driver;
        EXPECT_EQ(GraphicsAreaWidth, r.areaWidth) << r.driver;
    }
    GraphicsAreaHeight = 123;
    Settings.graphDriver = 0;
    SetAdapterConstants();
    EXPECT_EQ(Settings.pixelAspect, 100);
    EXPECT_EQ(GraphicsAreaHeight, 123);
}

TEST(AdapterConstants, NewRecordSchemes) {
    EXPECT_STREQ(DefaultSchemeFor(2), "MONO");
    EXPECT_STREQ(DefaultSchemeFor(5), "MONO");
    EXPECT_STREQ(DefaultSchemeFor(7), "MONO");
    EXPECT_STREQ(DefaultSchemeFor(8), "MONO");
    EXPECT_STREQ(DefaultSchemeFor(10), "COLOR2");
    for (int d : {1, 3, 4, 6, 9, 0, 42}) EXPECT_STREQ(DefaultSchemeFor(d), "COLOR1");
}

}  // namespace
