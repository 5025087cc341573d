// A Hercules card shows on a monochrome monitor: with the COLOR1 scheme the
// window's picture (the headless shot) has only black and shades of the
// phosphor, while the scheme and the colour set stay what the user chose.
#include <png.h>

#include <string>
#include <vector>

#include "platform/render.h"
#include "shell/video_menu.h"
#include "state/colour_set.h"
#include "ui/ui_fixture.h"

namespace {

struct Picture {
    int width = 0, height = 0;
    std::vector<uint32_t> rgb;
};

Picture ReadPng(const std::string& path) {
    Picture p;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return p;
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> bytes(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) return p;
    p.width = int(image.width);
    p.height = int(image.height);
    for (size_t i = 0; i + 2 < bytes.size(); i += 3)
        p.rgb.push_back(uint32_t(bytes[i]) << 16 | uint32_t(bytes[i + 1]) << 8 | bytes[i + 2]);
    return p;
}

// c is the phosphor's bright colour times some k in [0, 1], within rounding.
bool PhosphorShade(uint32_t c, uint32_t bright) {
    int peak = 0, peakOf = 0;
    for (int k = 0; k < 3; ++k)
        if (int(bright >> (8 * k) & 0xFF) > peak) peak = int(bright >> (8 * k) & 0xFF), peakOf = k;
    double share = double(c >> (8 * peakOf) & 0xFF) / peak;
    for (int k = 0; k < 3; ++k) {
        double want = share * double(bright >> (8 * k) & 0xFF);
        if (std::abs(double(c >> (8 * k) & 0xFF) - want) > 2.0) return false;
    }
    return true;
}

class MonochromeShot : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        pc::display::InstalledAdapter = pc::display::HERCMONO;
        Settings.graphDriver = pc::bgi::HERCMONO;
        Settings.graphMode = 0;
        std::strcpy(Settings.colourScheme, "MONO");
        SelectColourSet(Settings.colourScheme);
    }
    void TearDown() override {
        pc::render::MonitorPhosphor = pc::render::Phosphor::WHITE;
        UiTest::TearDown();
    }
    // The picture's colours that are not the phosphor's shades, at most a few.
    static std::string Strays(const Picture& p, uint32_t bright) {
        std::string strays;
        int count = 0;
        for (uint32_t c : p.rgb)
            if (!PhosphorShade(c, bright) && count++ < 4) strays += " " + std::to_string(c);
        return strays;
    }
    static bool Has(const Picture& p, uint32_t c) {
        return std::find(p.rgb.begin(), p.rgb.end(), c) != p.rgb.end();
    }
};

}  // namespace

TEST_F(MonochromeShot, ColourSchemeOnHerculesShowsOnlyThePhosphor) {
    using pc::render::Phosphor;
    const ColourSet mono = Colours;
    for (Phosphor phosphor : {Phosphor::WHITE, Phosphor::AMBER, Phosphor::GREEN}) {
        pc::render::MonitorPhosphor = phosphor;
        std::strcpy(Settings.colourScheme, "MONO");
        SelectColourSet(Settings.colourScheme);
        std::string shot = TempDir() + "/herc_color1.png";
        // "2" turns MONO into COLOR1, as the user does in the menu.
        pc::script::LoadText(("key 2\nshot " + shot + "\nkey Esc\n").c_str());
        VideoDisplayMenu();
        EXPECT_STREQ(Settings.colourScheme, "COLOR1");
        EXPECT_NE(Colours.attrMenuItem, mono.attrMenuItem);  // the colour set is COLOR1's

        Picture p = ReadPng(shot);
        ASSERT_EQ(p.width, 720);
        ASSERT_EQ(p.height, 540);
        uint32_t bright = pc::render::PhosphorBright();
        EXPECT_EQ(Strays(p, bright), "") << "phosphor " << int(phosphor);
        EXPECT_TRUE(Has(p, 0x000000));
        EXPECT_TRUE(Has(p, bright));
    }

    // The same menu on a colour card is in colour.
    pc::display::InstalledAdapter = pc::display::VGA;
    std::string shot = TempDir() + "/vga_color1.png";
    pc::script::LoadText(("shot " + shot + "\nkey Esc\n").c_str());
    VideoDisplayMenu();
    Picture p = ReadPng(shot);
    EXPECT_NE(Strays(p, 0xFFFFFF), "");
}

TEST_F(MonochromeShot, HerculesGraphicsInThePhosphor) {
    pc::render::MonitorPhosphor = pc::render::Phosphor::AMBER;
    int driver = pc::bgi::HERCMONO, mode = 0;
    pc::bgi::initgraph(&driver, &mode, "");
    ASSERT_EQ(pc::bgi::graphresult(), pc::bgi::grOk);
    pc::bgi::setcolor(pc::bgi::getmaxcolor());
    pc::bgi::line(0, 0, 719, 347);
    pc::bgi::circle(360, 174, 100);
    pc::bgi::bar(600, 20, 700, 60);
    std::string shot = TempDir() + "/herc_graphics.png";
    ASSERT_TRUE(pc::script::WriteShot(shot));
    pc::bgi::closegraph();
    Picture p = ReadPng(shot);
    ASSERT_EQ(p.width, 720);
    ASSERT_EQ(p.height, 540);
    EXPECT_EQ(Strays(p, 0xFFB000), "");
    EXPECT_TRUE(Has(p, 0xFFB000));
}
