#include <gtest/gtest.h>

#include <string>

#include "platform/cp437.h"

using namespace pc;

TEST(Cp437, EveryCodeRoundTrips) {
    for (int code = 0; code < 256; ++code)
        EXPECT_EQ(cp437::FromUnicode(cp437::ToUnicode(uint8_t(code))), code) << code;
    EXPECT_EQ(cp437::ToUnicode(0x18), U'↑');
    EXPECT_EQ(cp437::ToUnicode(0x7F), U'⌂');
    EXPECT_EQ(cp437::ToUnicode(0xC9), U'╔');
    EXPECT_EQ(cp437::ToUnicode(0xFF), U'\u00A0');
    EXPECT_EQ(cp437::ToUnicode('A'), U'A');
}

TEST(Cp437, CharactersOutsideTheSet) {
    EXPECT_EQ(cp437::FromUnicode(U'€'), -1);
    EXPECT_EQ(cp437::FromUnicode(U'ł'), -1);
    EXPECT_EQ(cp437::FromUnicode(U'β'), 0xE1);  // look-alike of the sharp s
    EXPECT_EQ(cp437::FromUnicode('\n'), '\n');  // ASCII is itself
}

TEST(Cp437, Utf8) {
    std::string s;
    for (char32_t c : {U'a', U'é', U'═', U'😀'}) cp437::AppendUtf8(s, c);
    EXPECT_EQ(s, "a\xC3\xA9\xE2\x95\x90\xF0\x9F\x98\x80");
    size_t pos = 0;
    EXPECT_EQ(cp437::DecodeUtf8(s, pos), U'a');
    EXPECT_EQ(cp437::DecodeUtf8(s, pos), U'é');
    EXPECT_EQ(cp437::DecodeUtf8(s, pos), U'═');
    EXPECT_EQ(cp437::DecodeUtf8(s, pos), U'😀');
    EXPECT_EQ(pos, s.size());
    // Broken sequences give one replacement character per byte skipped.
    const std::string bad =
        "\xC3"
        "A"
        "\xE2\x95";
    pos = 0;
    EXPECT_EQ(cp437::DecodeUtf8(bad, pos), char32_t(0xFFFD));
    EXPECT_EQ(cp437::DecodeUtf8(bad, pos), U'A');
    EXPECT_EQ(cp437::DecodeUtf8(bad, pos), char32_t(0xFFFD));
    EXPECT_EQ(cp437::DecodeUtf8(bad, pos), char32_t(0xFFFD));
    EXPECT_EQ(pos, bad.size());
}
