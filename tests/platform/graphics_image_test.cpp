// getimage / putimage with every operation, the image header and clipping.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/graphics.h"
#include "platform/vga_fixture.h"

using namespace pc::bgi;
namespace display = pc::display;

namespace {

struct GraphicsImage : VgaScreen {
    // A 4 x 3 source image at (0, 0) holding colours 0 to 11.
    static std::vector<unsigned char> SourceImage() {
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x) putpixel(x, y, y * 4 + x);
        std::vector<unsigned char> img(imagesize(0, 0, 3, 2));
        getimage(0, 0, 3, 2, img.data());
        return img;
    }
};

TEST_F(GraphicsImage, SizeAndHeaderWords) {
    EXPECT_EQ(imagesize(0, 0, 3, 2), 4u + 12u);
    EXPECT_EQ(imagesize(10, 20, 10, 20), 5u);
    EXPECT_EQ(imagesize(3, 2, 0, 0), 16u);  // corners in either order
    EXPECT_EQ(imagesize(0, 0, 639, 479), 4u + 640u * 480u);
    std::vector<unsigned char> img(imagesize(0, 0, 299, 1));
    getimage(0, 0, 299, 1, img.data());
    EXPECT_EQ(img[0] | img[1] << 8, 299);  // width - 1, little-endian
    EXPECT_EQ(img[2] | img[3] << 8, 1);    // height - 1
}

TEST_F(GraphicsImage, EachPutOperation) {
    std::vector<unsigned char> img = SourceImage();
    struct Case {
        int op;
        int dest;  // what the destination holds before
        int (*expect)(int src, int dest);
    };
    const Case cases[] = {
        {COPY_PUT, 6, [](int s, int) { return s; }},      {XOR_PUT, 6, [](int s, int d) { return s ^ d; }},
        {OR_PUT, 6, [](int s, int d) { return s | d; }},  {AND_PUT, 6, [](int s, int d) { return s & d; }},
        {NOT_PUT, 6, [](int s, int) { return ~s & 15; }},
    };
    for (const Case& c : cases) {
        setfillstyle(SOLID_FILL, c.dest);
        bar(100, 100, 103, 102);
        putimage(100, 100, img.data(), c.op);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x)
                ASSERT_EQ(Px(100 + x, 100 + y), c.expect(y * 4 + x, c.dest))
                    << "op " << c.op << " at " << x << "," << y;
        EXPECT_EQ(Px(104, 100), 0);
    }
}

// Rows of every width the put loops split differently: single bytes,
// words, 16- and 32-byte vectors and their groups of four, with what is
// left over; each byte as the operation says, nothing past the row.
TEST_F(GraphicsImage, EachPutOperationAtEveryRowWidth) {
    const int widths[] = {1, 7, 8, 9, 15, 16, 17, 31, 32, 33, 63, 64, 65, 127, 128, 129, 200, 393};
    const int ops[] = {COPY_PUT, XOR_PUT, OR_PUT, AND_PUT, NOT_PUT};
    constexpr int ROWS = 2, TOP = 300;
    // Colours that never repeat at a vector's distance.
    auto source = [](int x, int y) { return (x * 7 + x / 13 + y * 3) % 16; };
    auto dest = [](int x) { return (x * 5 + x / 11 + 1) % 16; };
    for (int w : widths)
        for (int op : ops) {
            SCOPED_TRACE("width " + std::to_string(w) + " op " + std::to_string(op));
            for (int y = 0; y < ROWS; ++y)
                for (int x = 0; x < w; ++x) putpixel(x, y, source(x, y));
            std::vector<unsigned char> img(imagesize(0, 0, w - 1, ROWS - 1));
            getimage(0, 0, w - 1, ROWS - 1, img.data());
            for (int y = 0; y < ROWS; ++y)
                for (int x = 0; x <= w; ++x) putpixel(10 + x, TOP + y, dest(x));
            putimage(10, TOP, img.data(), op);
            for (int y = 0; y < ROWS; ++y)
                for (int x = 0; x <= w; ++x) {
                    const int s = source(x, y), d = dest(x);
                    int want = d;  // the pixel after the row stays
                    if (x < w) {
                        switch (op) {
                        case COPY_PUT: want = s; break;
                        case XOR_PUT: want = s ^ d; break;
                        case OR_PUT: want = s | d; break;
                        case AND_PUT: want = s & d; break;
                        default: want = ~s & 15; break;
                        }
                    }
                    ASSERT_EQ(Px(10 + x, TOP + y), want) << "at " << x << "," << y;
                }
        }
}

TEST_F(GraphicsImage, ExclusiveOrTwiceRestores) {
    std::vector<unsigned char> img = SourceImage();
    for (int x = 200; x < 210; ++x) putpixel(x, 201, x % 16);
    std::vector<uint8_t> before = display::Pixels;
    putimage(201, 200, img.data(), XOR_PUT);
    EXPECT_NE(display::Pixels, before);
    putimage(201, 200, img.data(), XOR_PUT);
    EXPECT_EQ(display::Pixels, before);
}

TEST_F(GraphicsImage, NotStaysWithinTheModesColours) {
    int driver = HERCMONO, mode = 0;
    initgraph(&driver, &mode, "");
    putpixel(0, 0, 1);
    std::vector<unsigned char> img(imagesize(0, 0, 1, 0));
    getimage(0, 0, 1, 0, img.data());
    putimage(10, 10, img.data(), NOT_PUT);
    EXPECT_EQ(Px(10, 10), 0);
    EXPECT_EQ(Px(11, 10), 1);
}

TEST_F(GraphicsImage, CoordinatesAreViewportRelativeAndClipped) {
    std::vector<unsigned char> img = SourceImage();
    setviewport(50, 60, 101, 200, 1);
    putimage(0, 0, img.data(), COPY_PUT);
    EXPECT_EQ(Px(51, 60), 1);
    EXPECT_EQ(Px(50, 62), 8);
    // Half out of the viewport on the right: only what fits is drawn.
    putimage(50, 10, img.data(), COPY_PUT);
    EXPECT_EQ(Px(100, 70), 0);
    EXPECT_EQ(Px(101, 70), 1);
    EXPECT_EQ(Px(102, 70), 0);
    // Without clipping it reaches past the viewport, and is cut at the screen.
    setviewport(50, 60, 101, 200, 0);
    putimage(50, 10, img.data(), COPY_PUT);
    EXPECT_EQ(Px(102, 70), 2);
    setviewport(0, 0, 639, 479, 1);
    putimage(638, 478, img.data(), COPY_PUT);
    EXPECT_EQ(Px(639, 479), 5);

    // getimage reads viewport-relative pixels; off the screen reads 0.
    setviewport(50, 60, 101, 200, 1);
    std::vector<unsigned char> got(imagesize(0, 0, 3, 2));
    getimage(0, 0, 3, 2, got.data());
    EXPECT_EQ(std::vector<unsigned char>(got.begin() + 4, got.end()),
              std::vector<unsigned char>(img.begin() + 4, img.end()));
    setviewport(0, 0, 639, 479, 1);
    std::vector<unsigned char> edge(imagesize(-2, -1, 1, 0));
    putpixel(0, 0, 9);
    getimage(-2, -1, 1, 0, edge.data());
    EXPECT_EQ(edge[4 + 0], 0);      // (-2, -1): off the screen
    EXPECT_EQ(edge[4 + 4 + 1], 0);  // (-1, 0)
    EXPECT_EQ(edge[4 + 4 + 2], 9);  // (0, 0)
    EXPECT_EQ(edge[4 + 4 + 3], 1);  // (1, 0)
}

}  // namespace
