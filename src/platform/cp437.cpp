#include "platform/cp437.h"

#include <cctype>

namespace pc::cp437 {

namespace {

// Codes 0-31 as the display shows them.
const char16_t LowGlyphs[32] = {0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
                                0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
                                0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
                                0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};

const char16_t HighGlyphs[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE,
    0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
    0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA,
    0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C,
    0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320,
    0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

constexpr char32_t HOUSE = 0x2302;

// Look-alikes that people type for characters of the set.
struct Alias {
    char32_t from;
    uint8_t code;
};
const Alias Aliases[] = {
    {0x03B2, 0xE1},  // Greek beta for the sharp s that stands in for it
    {0x03BC, 0xE6},  // Greek mu for the micro sign
    {0x2126, 0xEA},  // ohm sign
    {0x2205, 0xED},  // empty set
    {0x03D5, 0xED},  // phi symbol
    {0x2208, 0xEE},  // element of
    {0x2211, 0xE4},  // n-ary sum
    {0x00F8, 0xED},
};

}  // namespace

char32_t ToUnicode(uint8_t code) {
    if (code < 32) return LowGlyphs[code];
    if (code == 127) return HOUSE;
    if (code < 128) return code;
    return HighGlyphs[code - 128];
}

int FromUnicode(char32_t c) {
    if (c < 128) return int(c);
    for (int i = 0; i < 128; ++i)
        if (HighGlyphs[i] == c) return 128 + i;
    for (int i = 1; i < 32; ++i)
        if (LowGlyphs[i] == c) return i;
    if (c == HOUSE) return 127;
    for (const Alias& a : Aliases)
        if (a.from == c) return a.code;
    return -1;
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

char32_t DecodeUtf8(const std::string& s, size_t& pos) {
    const unsigned char b0 = (unsigned char)s[pos];
    int extra;
    char32_t c;
    if (b0 < 0x80) {
        ++pos;
        return b0;
    } else if ((b0 & 0xE0) == 0xC0) {
        extra = 1;
        c = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2;
        c = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3;
        c = b0 & 0x07;
    } else {
        ++pos;
        return 0xFFFD;
    }
    if (pos + extra >= s.size()) {
        ++pos;
        return 0xFFFD;
    }
    for (int i = 1; i <= extra; ++i) {
        const unsigned char b = (unsigned char)s[pos + i];
        if ((b & 0xC0) != 0x80) {
            ++pos;
            return 0xFFFD;
        }
        c = (c << 6) | (b & 0x3F);
    }
    pos += extra + 1;
    return c;
}

std::string ToCodes(const std::string& utf8, char32_t* missing) {
    std::string codes;
    if (missing) *missing = 0;
    for (size_t pos = 0; pos < utf8.size();) {
        const char32_t c = DecodeUtf8(utf8, pos);
        const int code = c < 128 ? int(c) : FromUnicode(c);
        if (c < 128 || (code >= 128 && ToUnicode(uint8_t(code)) == c)) {
            codes += char(code);
            continue;
        }
        codes += '?';
        if (missing && !*missing) *missing = c;
    }
    return codes;
}

std::string FromCodes(const std::string& codes) {
    std::string utf8;
    for (char ch : codes) {
        const uint8_t code = uint8_t(ch);
        AppendUtf8(utf8, code < 128 ? char32_t(code) : char32_t(HighGlyphs[code - 128]));
    }
    return utf8;
}

bool IsLetterCode(uint8_t code) {
    constexpr uint8_t LATIN_FIRST = 0x80, LATIN_LAST = 0x9A;  // Ç to Ü
    constexpr uint8_t ACUTE_FIRST = 0xA0, ACUTE_LAST = 0xA5;  // á to Ñ
    constexpr uint8_t GREEK_FIRST = 0xE0, GREEK_LAST = 0xEB;  // α to δ
    constexpr uint8_t PHI = 0xED, EPSILON = 0xEE;
    if (code < 128) return std::isalpha(code) != 0;
    return (code >= LATIN_FIRST && code <= LATIN_LAST) || (code >= ACUTE_FIRST && code <= ACUTE_LAST)
           || (code >= GREEK_FIRST && code <= GREEK_LAST) || code == PHI || code == EPSILON;
}

}  // namespace pc::cp437
