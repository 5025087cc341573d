// The screen files a key script asks for: text dumps, attribute dumps and
// pictures.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/display.h"
#include "platform/render.h"
#include "platform/script.h"

namespace pc::script {

namespace {

bool WriteFile(const std::string& path, const std::string& data) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
    return std::fclose(f) == 0 && ok;
}

}  // namespace

std::string TextDump() {
    std::string out;
    for (int r = 0; r < display::TEXT_ROWS; ++r) {
        for (int c = 0; c < display::TEXT_COLS; ++c) {
            const uint8_t ch = display::Text[r][c].ch;
            cp437::AppendUtf8(out, ch == 0 ? U' ' : cp437::ToUnicode(ch));
        }
        out += '\n';
    }
    return out;
}

std::string AttrDump() {
    static const char Hex[] = "0123456789ABCDEF";
    std::string out;
    for (int r = 0; r < display::TEXT_ROWS; ++r) {
        for (int c = 0; c < display::TEXT_COLS; ++c) {
            const uint8_t a = display::Text[r][c].attr;
            if (c) out += ' ';
            out += Hex[a >> 4];
            out += Hex[a & 15];
        }
        out += '\n';
    }
    return out;
}

bool WriteDump(const std::string& path) {
    if (!display::GraphicsActive) return WriteFile(path, TextDump());
    const int w = display::GfxWidth, h = display::GfxHeight;
    if (w <= 0 || h <= 0 || display::Pixels.size() < size_t(w) * size_t(h)) return false;
    std::vector<uint32_t> rgb(size_t(w) * size_t(h));
    for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = display::Palette[display::Pixels[i]];
    return render::WritePng(path.c_str(), rgb, w, h);
}

bool WriteAttrs(const std::string& path) { return WriteFile(path, AttrDump()); }

bool WriteShot(const std::string& path) {
    std::vector<uint32_t> rgb;
    int w = 0, h = 0;
    render::MonitorFrame(rgb, w, h, true);
    return w > 0 && h > 0 && render::WritePng(path.c_str(), rgb, w, h);
}

}  // namespace pc::script
