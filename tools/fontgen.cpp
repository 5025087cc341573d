// fontgen: turns the installed console fonts and the Hershey simplex stroke
// font into C++ data, so that the program reads no font file at run time.
//
//   fontgen <consolefonts dir> <hershey dir> <out.cpp>
//
// Bitmap fonts: for each code page 437 character the glyph of its Unicode
// character is taken from the first font of a priority list that has a
// glyph of its own for it (fonts stand in for some characters with the
// glyph of another, e.g. U+25B6 drawn as the arrow of U+2192), then from the
// first that has any, trying alternative code points where fonts differ in
// their choice. The box-drawing block 176-223 comes whole from the first
// font that has all of it; at 14 and 8 lines the line-drawing characters
// 179-218 are cut from the 16-line ones instead, because the installed
// fonts of those heights place some double lines a column off. What no font
// of a height has is taken from the 16-line glyph or drawn here (see
// Drawn); stderr names each such glyph. Known defects of the installed
// fonts (see Defects) and blank glyphs are passed over. With the fonts of
// console-setup 1.221: 14 lines take 158, 169, 236, 239, 240 and 252 from
// 16 lines; 8 lines draw 158, 236, 239 and 240 and take 169 and the Greek
// letters of 224-238 from 16 lines.
//
// Stroke font: rowmans.jhf (Roman Simplex), characters 32 to 126 in file
// order. Each record: 5-digit number, 3-digit vertex count, then pairs of
// characters offset by 'R' (the first pair is the left and right extent,
// " R" lifts the pen); records may continue on following lines.
#include "platform/cp437.h"
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

[[noreturn]] void Fail(const std::string& msg) {
    std::fprintf(stderr, "fontgen: %s\n", msg.c_str());
    std::exit(1);
}

std::vector<uint8_t> ReadGz(const std::string& path) {
    gzFile f = gzopen(path.c_str(), "rb");
    if (!f) Fail("cannot open font file " + path + " (is the package installed?)");
    std::vector<uint8_t> data;
    uint8_t buf[65536];
    for (;;) {
        int n = gzread(f, buf, sizeof buf);
        if (n < 0) {
            gzclose(f);
            Fail("cannot read " + path);
        }
        if (n == 0) break;
        data.insert(data.end(), buf, buf + n);
    }
    gzclose(f);
    return data;
}

// A width-8 bitmap font with its Unicode map.
struct BitmapFont {
    std::string name;
    int height = 0;
    std::vector<std::vector<uint8_t>> glyphs;  // height rows each
    std::map<uint32_t, int> unicode;           // code point -> glyph
};

uint32_t Le32(const std::vector<uint8_t>& d, size_t at) {
    return uint32_t(d[at]) | uint32_t(d[at + 1]) << 8 | uint32_t(d[at + 2]) << 16 | uint32_t(d[at + 3]) << 24;
}

// Decodes one UTF-8 sequence of the PSF2 table; returns false at a marker.
bool NextUtf8(const std::vector<uint8_t>& d, size_t& at, uint32_t& cp) {
    uint8_t b = d[at];
    if (b == 0xFF || b == 0xFE) return false;
    int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    cp = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
    ++at;
    for (int i = 0; i < extra && at < d.size(); ++i, ++at) cp = (cp << 6) | (d[at] & 0x3F);
    return true;
}

BitmapFont LoadPsf(const std::string& dir, const std::string& name) {
    std::string path = dir + "/" + name + ".psf.gz";
    std::vector<uint8_t> d = ReadGz(path);
    BitmapFont font;
    font.name = name;
    size_t glyphStart, count, bytesPerGlyph, tableStart;
    bool hasTable, psf2 = false;
    if (d.size() >= 4 && d[0] == 0x36 && d[1] == 0x04) {
        int mode = d[2];
        font.height = d[3];
        count = (mode & 1) ? 512 : 256;
        hasTable = (mode & 2) != 0;
        glyphStart = 4;
        bytesPerGlyph = size_t(font.height);
    } else if (d.size() >= 32 && Le32(d, 0) == 0x864AB572u) {
        psf2 = true;
        glyphStart = Le32(d, 8);
        hasTable = (Le32(d, 12) & 1) != 0;
        count = Le32(d, 16);
        bytesPerGlyph = Le32(d, 20);
        font.height = int(Le32(d, 24));
        if (Le32(d, 28) != 8) Fail(path + " is not 8 pixels wide");
    } else {
        Fail(path + " is not a PSF font");
    }
    if (bytesPerGlyph != size_t(font.height) || font.height <= 0 || font.height > 32)
        Fail(path + " has an unexpected glyph size");
    tableStart = glyphStart + count * bytesPerGlyph;
    if (tableStart > d.size()) Fail(path + " is truncated");
    for (size_t g = 0; g < count; ++g)
        font.glyphs.emplace_back(d.begin() + long(glyphStart + g * bytesPerGlyph),
                                 d.begin() + long(glyphStart + (g + 1) * bytesPerGlyph));
    if (!hasTable) Fail(path + " has no Unicode table");
    size_t at = tableStart;
    for (size_t g = 0; g < count && at < d.size(); ++g) {
        bool inSequence = false;  // combining sequences are not single characters
        if (psf2) {
            while (at < d.size() && d[at] != 0xFF) {
                if (d[at] == 0xFE) {
                    inSequence = true;
                    ++at;
                    continue;
                }
                uint32_t cp;
                NextUtf8(d, at, cp);
                if (!inSequence) font.unicode.emplace(cp, int(g));
            }
            ++at;
        } else {
            while (at + 1 < d.size()) {
                uint32_t u = uint32_t(d[at]) | uint32_t(d[at + 1]) << 8;
                at += 2;
                if (u == 0xFFFF) break;
                if (u == 0xFFFE) {
                    inSequence = true;
                    continue;
                }
                if (!inSequence) font.unicode.emplace(u, int(g));
            }
        }
    }
    return font;
}

// Code page 437 to Unicode, from the platform's own table; 0 is blank.
uint32_t Cp437(int code) { return uint32_t(pc::cp437::ToUnicode(uint8_t(code))); }

// Code points that fonts use in place of the one above.
const std::multimap<uint32_t, uint32_t> Alternatives = {
    {0x25BA, 0x25B6}, {0x25C4, 0x25C0}, {0x2219, 0x00B7}, {0x2219, 0x2022}, {0x00DF, 0x03B2},
    {0x00B5, 0x03BC}, {0x03A9, 0x2126}, {0x00A0, 0x0020}, {0x25AC, 0x2586}, {0x2022, 0x00B7},
    {0x2261, 0x2630}, {0x221F, 0x2514}, {0x03B5, 0x2208},
};

// Glyphs the installed fonts of a height get wrong (checked against the
// 16-line fonts, which draw them right): the 8-line fonts draw most Greek
// letters of 224-238 as other characters (Gamma as a box-drawing tee, pi as
// a triple bar, ...); the 14-line ones draw superscript n as a copyright
// sign. Those characters come from the fallbacks instead.
struct Defect {
    int height;
    uint32_t cp;
};
const Defect Defects[] = {
    {8, 0x03B1}, {8, 0x0393}, {8, 0x03C0}, {8, 0x03A3}, {8, 0x03C3}, {8, 0x03C4}, {8, 0x03A6},
    {8, 0x0398}, {8, 0x03A9}, {8, 0x2126}, {8, 0x03B4}, {8, 0x03C6}, {8, 0x03B5}, {14, 0x207F},
};

bool IsDefect(int height, uint32_t cp) {
    for (const Defect& d : Defects)
        if (d.height == height && d.cp == cp) return true;
    return false;
}

bool Blank(const std::vector<uint8_t>& g) {
    for (uint8_t row : g)
        if (row) return false;
    return true;
}

// Glyphs drawn here on an 8 x 8 grid (stretched to the height) for
// characters that no installed font of a height has. The 8-line fonts take
// these before a squeezed 16-line glyph, which reads badly at 8 lines; the
// others only when no 16-line glyph exists either.
struct Synthesised {
    uint32_t cp;
    uint8_t rows[8];
};
const Synthesised Drawn[] = {
    {0x2261, {0x00, 0x7E, 0x00, 0x7E, 0x00, 0x7E, 0x00, 0x00}},  // identical to
    {0x221E, {0x00, 0x00, 0x6C, 0x92, 0x92, 0x6C, 0x00, 0x00}},  // infinity
    {0x2229, {0x00, 0x3C, 0x66, 0x66, 0x66, 0x66, 0x00, 0x00}},  // intersection
    {0x20A7, {0xF8, 0xCC, 0xCC, 0xFA, 0xC6, 0xCF, 0xC6, 0xC7}},  // peseta
    {0x2302, {0x00, 0x10, 0x38, 0x6C, 0xC6, 0xC6, 0xFE, 0x00}},  // house
};

std::vector<uint8_t> Stretch(const uint8_t rows[8], int height) {
    std::vector<uint8_t> g(size_t(height), 0);
    for (int y = 0; y < height; ++y) g[size_t(y)] = rows[y * 8 / height];
    return g;
}

constexpr int BOX_FIRST = 0xB0, BOX_LAST = 0xDF;      // shades, lines and blocks
constexpr int LINES_FIRST = 0xB3, LINES_LAST = 0xDA;  // the lines alone

// Whether glyph g of the font also stands for another code page 437
// character than c.
bool ServesOther(const BitmapFont& f, int g, int c) {
    for (int other = 1; other < 256; ++other) {
        if (other == c) continue;
        auto it = f.unicode.find(Cp437(other));
        if (it != f.unicode.end() && it->second == g) return true;
    }
    return false;
}

// A 16-line glyph brought to another height: the 14-line VGA fonts are the
// 16-line ones without their blank first and last rows; 8 lines OR pairs.
std::vector<uint8_t> FromSixteen(const std::vector<uint8_t>& g16, int height) {
    std::vector<uint8_t> g(size_t(height), 0);
    if (height == 14 && g16[0] == 0 && g16[15] == 0)
        for (int y = 0; y < 14; ++y) g[size_t(y)] = g16[size_t(y) + 1];
    else if (height == 8)
        for (int y = 0; y < 8; ++y) g[size_t(y)] = g16[size_t(y) * 2] | g16[size_t(y) * 2 + 1];
    else
        for (int y = 0; y < height; ++y) g[size_t(y)] = g16[size_t(y * 16 / height)];
    return g;
}

// Builds the 256 glyphs of one height from the fonts in priority order; a
// glyph none of them has comes from the 16-line set (when given), else from
// the drawn patterns.
std::vector<std::vector<uint8_t>> BuildCp437(const std::string& dir, int height,
                                             const std::vector<std::string>& names,
                                             const std::vector<std::vector<uint8_t>>* sixteen) {
    std::vector<BitmapFont> fonts;
    for (const std::string& n : names) {
        fonts.push_back(LoadPsf(dir, n));
        if (fonts.back().height != height)
            Fail(dir + "/" + n + ".psf.gz is not " + std::to_string(height) + " lines high");
    }
    std::vector<std::vector<uint8_t>> out(256);
    // The box-drawing and block characters join up only when they come
    // from one font: the first that has a glyph of its own for each of them.
    for (const BitmapFont& f : fonts) {
        bool complete = true;
        for (int c = BOX_FIRST; c <= BOX_LAST && complete; ++c) {
            auto it = f.unicode.find(Cp437(c));
            complete = it != f.unicode.end() && !ServesOther(f, it->second, c);
        }
        if (!complete) continue;
        for (int c = BOX_FIRST; c <= BOX_LAST; ++c) out[size_t(c)] = f.glyphs[size_t(f.unicode.at(Cp437(c)))];
        break;
    }
    // The installed 14- and 8-line fonts draw some double lines a column
    // off from the others, so the line-drawing characters of those heights
    // are cut from the 16-line ones, which join up: rows whose removal keeps
    // every horizontal stroke (and the gaps in double ones).
    if (sixteen && height != 16) {
        static const int rows14[14] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
        static const int rows8[8] = {2, 4, 6, 7, 8, 10, 12, 14};
        const int* rows = height == 14 ? rows14 : rows8;
        for (int c = LINES_FIRST; c <= LINES_LAST; ++c) {
            out[size_t(c)].assign(size_t(height), 0);
            for (int y = 0; y < height; ++y)
                out[size_t(c)][size_t(y)] = (*sixteen)[size_t(c)][size_t(rows[y])];
        }
    }
    std::string drawn, fromSixteen;  // what the fallbacks gave, for stderr
    for (int c = 0; c < 256; ++c) {
        if (c == 0) {
            out[0].assign(size_t(height), 0);
            continue;
        }
        if (!out[size_t(c)].empty()) continue;
        std::vector<uint32_t> wanted{Cp437(c)};
        auto range = Alternatives.equal_range(Cp437(c));
        for (auto it = range.first; it != range.second; ++it) wanted.push_back(it->second);
        // First a glyph of its own: fonts stand in for some characters with
        // the glyph of another (U+25B6 drawn as the arrow of U+2192), which
        // code page 437 shows both of. Then any glyph.
        for (int pass = 0; pass < 2 && out[size_t(c)].empty(); ++pass) {
            for (uint32_t cp : wanted) {
                for (const BitmapFont& f : fonts) {
                    auto it = f.unicode.find(cp);
                    if (it == f.unicode.end() || IsDefect(height, cp)) continue;
                    if (pass == 0 && ServesOther(f, it->second, c)) continue;
                    // A blank glyph for a character that shows something.
                    if (Blank(f.glyphs[size_t(it->second)]) && c != 32 && c != 255) continue;
                    out[size_t(c)] = f.glyphs[size_t(it->second)];
                    break;
                }
                if (!out[size_t(c)].empty()) break;
            }
        }
        if (out[size_t(c)].empty()) {
            bool drawnFirst = height <= 8 || !sixteen;
            for (int pass = 0; pass < 2 && out[size_t(c)].empty(); ++pass) {
                if ((pass == 0) == drawnFirst) {
                    for (const Synthesised& s : Drawn)
                        if (s.cp == Cp437(c)) out[size_t(c)] = Stretch(s.rows, height);
                    if (!out[size_t(c)].empty()) drawn += " " + std::to_string(c);
                } else if (sixteen) {
                    out[size_t(c)] = FromSixteen((*sixteen)[size_t(c)], height);
                    fromSixteen += " " + std::to_string(c);
                }
            }
            if (out[size_t(c)].empty())
                Fail("no glyph for code page 437 character " + std::to_string(c) + " in the "
                     + std::to_string(height) + "-line fonts");
        }
    }
    if (!drawn.empty() || !fromSixteen.empty() || (sixteen && height != 16))
        std::fprintf(stderr, "fontgen: 8x%d:%s%s%s%s%s\n", height,
                     sixteen ? " lines 179-218 cut from 8x16;" : "",
                     fromSixteen.empty() ? "" : " from 8x16:", fromSixteen.c_str(),
                     drawn.empty() ? "" : "; drawn:", drawn.c_str());
    return out;
}

std::vector<std::string> FontList(int height) {
    std::string h = std::to_string(height);
    return {"Uni2-VGA" + h, "Uni1-VGA" + h, "FullGreek-VGA" + h, "Lat15-VGA" + h,
            "Lat2-VGA" + h, "Lat7-VGA" + h, "Lat38-VGA" + h};
}

struct StrokeGlyphOut {
    int left, right;
    std::vector<std::pair<int, int>> vertices;  // (PEN_UP, PEN_UP) lifts the pen
};

// Baseline of the Hershey simplex glyphs in their own y units.
constexpr int HERSHEY_BASELINE = 9;

std::vector<StrokeGlyphOut> LoadHershey(const std::string& dir) {
    std::string path = dir + "/rowmans.jhf";
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) Fail("cannot open stroke font " + path + " (is hershey-fonts-data installed?)");
    std::vector<std::string> lines;
    std::string line;
    for (int ch; (ch = std::fgetc(f)) != EOF;) {
        if (ch == '\n') {
            lines.push_back(line);
            line.clear();
        } else if (ch != '\r') line += char(ch);
    }
    if (!line.empty()) lines.push_back(line);
    std::fclose(f);

    std::vector<StrokeGlyphOut> glyphs;
    size_t i = 0;
    while (glyphs.size() < 95 && i < lines.size()) {
        const std::string& head = lines[i++];
        if (head.size() < 8) {
            if (head.find_first_not_of(' ') == std::string::npos) continue;
            Fail(path + ": short record line");
        }
        int count = std::atoi(head.substr(5, 3).c_str());
        if (count < 1) Fail(path + ": bad vertex count");
        std::string data = head.substr(8);
        while (data.size() < size_t(count) * 2 && i < lines.size()) data += lines[i++];
        if (data.size() < size_t(count) * 2) Fail(path + ": truncated record");
        StrokeGlyphOut g;
        g.left = data[0] - 'R';
        g.right = data[1] - 'R';
        for (int v = 1; v < count; ++v) {
            char a = data[size_t(v) * 2], b = data[size_t(v) * 2 + 1];
            if (a == ' ' && b == 'R') g.vertices.push_back({-128, -128});
            else g.vertices.push_back({a - 'R', b - 'R' - HERSHEY_BASELINE});
        }
        glyphs.push_back(g);
    }
    if (glyphs.size() != 95) Fail(path + " holds fewer than 95 glyphs");
    return glyphs;
}

void WriteBitmap(FILE* out, const char* name, int height, const std::vector<std::vector<uint8_t>>& glyphs) {
    std::fprintf(out, "const uint8_t %s[256][%d] = {\n", name, height);
    for (int c = 0; c < 256; ++c) {
        std::fprintf(out, "    {");
        for (int y = 0; y < height; ++y)
            std::fprintf(out, "0x%02X%s", glyphs[size_t(c)][size_t(y)], y + 1 < height ? "," : "");
        std::fprintf(out, "},  // %d\n", c);
    }
    std::fprintf(out, "};\n\n");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: fontgen <consolefonts dir> <hershey dir> <out.cpp>\n");
        return 2;
    }
    std::string consoleDir = argv[1], hersheyDir = argv[2], outPath = argv[3];
    auto f16 = BuildCp437(consoleDir, 16, FontList(16), nullptr);
    auto f14 = BuildCp437(consoleDir, 14, FontList(14), &f16);
    auto f8 = BuildCp437(consoleDir, 8, FontList(8), &f16);
    auto strokes = LoadHershey(hersheyDir);

    std::string tmp = outPath + ".tmp";
    FILE* out = std::fopen(tmp.c_str(), "wb");
    if (!out) Fail("cannot write " + tmp);
    std::fprintf(out,
                 "// Generated by tools/fontgen from the console fonts and rowmans.jhf.\n"
                 "// Build output: do not edit, do not commit.\n"
                 "#include \"platform/fonts.h\"\n\nnamespace pc::fonts {\n\n");
    WriteBitmap(out, "Vga8x16", 16, f16);
    WriteBitmap(out, "Vga8x14", 14, f14);
    WriteBitmap(out, "Vga8x8", 8, f8);

    size_t total = 0;
    for (const auto& g : strokes) total += g.vertices.size();
    std::fprintf(out, "const StrokeGlyph StrokeGlyphs[95] = {\n");
    size_t first = 0;
    for (size_t c = 0; c < strokes.size(); ++c) {
        std::fprintf(out, "    {%d, %d, %zu, %zu},  // %zu\n", strokes[c].left, strokes[c].right, first,
                     strokes[c].vertices.size(), c + 32);
        first += strokes[c].vertices.size();
    }
    std::fprintf(out, "};\n\nconst int8_t StrokeVertices[%zu][2] = {\n", total);
    for (const auto& g : strokes) {
        std::fprintf(out, "   ");
        for (const auto& v : g.vertices) std::fprintf(out, " {%d, %d},", v.first, v.second);
        std::fprintf(out, "\n");
    }
    std::fprintf(out, "};\n\n}  // namespace pc::fonts\n");
    if (std::fclose(out) != 0) Fail("cannot write " + tmp);
    if (std::rename(tmp.c_str(), outPath.c_str()) != 0) Fail("cannot rename " + tmp);
    return 0;
}
