// One description serves the writer, the reader and the measure: a record
// comes back as it went, little-endian, its texts read by their rules.
#include <gtest/gtest.h>

#include <cstring>

#include "state/byte_codec.h"

namespace {

struct Sample {
    char tag[4];
    uint8_t flag;
    int16_t word;
    uint16_t unsignedWord;
    int16_t words[3];
    char path[5];
    bool operator==(const Sample&) const = default;
};

constexpr void Describe(auto& io, RecordOf<Sample> auto& s) {
    io.Text(s.tag, sizeof s.tag);
    io.U8(s.flag);
    io.I16(s.word);
    io.U16(s.unsignedWord);
    io.I16s(s.words);
    io.WholeText(s.path, sizeof s.path);
}

static_assert(RecordSize<Sample>() == 4 + 1 + 2 + 2 + 6 + 5);
static_assert(FieldOffset(&Sample::word) == 5 && FieldOffset(&Sample::words) == 9
              && FieldOffset(&Sample::path) == 15);

TEST(ByteCodec, ARecordWrittenAndReadBack) {
    const Sample cases[] = {
        {"abc", 0, 0, 0, {0, 0, 0}, "a/b"},
        {"", 0xFF, -32768, 0xFFFF, {32767, -1, 1}, "1234"},
        {"xy", 0x80, 0x1234, 0x8001, {-2, 256, -256}, ""},
    };
    for (const Sample& s : cases) {
        // The writer and the reader step over as many bytes as the measure
        // counts.
        uint8_t bytes[RecordSize<Sample>()];
        ByteWriter w{bytes};
        Describe(w, s);
        EXPECT_EQ(size_t(w.at - bytes), sizeof bytes);
        Sample back{};
        ByteReader r{bytes};
        Describe(r, back);
        EXPECT_EQ(size_t(r.at - bytes), sizeof bytes);
        EXPECT_EQ(back, s) << s.tag;
    }
    uint8_t bytes[RecordSize<Sample>()];
    EncodeRecord(cases[2], bytes);
    const uint8_t word[] = {0x34, 0x12}, unsignedWord[] = {0x01, 0x80},
                  words[] = {0xFE, 0xFF, 0x00, 0x01, 0x00, 0xFF};
    EXPECT_EQ(0, std::memcmp(bytes + 5, word, 2));  // low byte first
    EXPECT_EQ(0, std::memcmp(bytes + 7, unsignedWord, 2));
    EXPECT_EQ(0, std::memcmp(bytes + 9, words, 6));
}

// A text is cut to its field; a path that fills its field without its NUL
// names nothing.
TEST(ByteCodec, TextsFromAFile) {
    uint8_t bytes[RecordSize<Sample>()];
    std::memset(bytes, 'x', sizeof bytes);
    Sample s;
    DecodeRecord(bytes, s);
    EXPECT_STREQ(s.tag, "xxx");
    EXPECT_STREQ(s.path, "");
    bytes[sizeof bytes - 1] = '\0';
    DecodeRecord(bytes, s);
    EXPECT_STREQ(s.path, "xxxx");
}

}  // namespace
