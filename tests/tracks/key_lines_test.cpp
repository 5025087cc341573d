#include "tracks/key_lines.h"
#include "tracks/track_fixture.h"

namespace {

using KeyLines = TrackTest;

std::string Line(int slot) {
    char out[KEY_LINE_WIDTH + 1];
    std::memset(out, 'X', sizeof out);
    FormatKeyLine(slot, out);
    return out;
}

TEST_F(KeyLines, EveryTypeAsTheMenuListsIt) {
    struct {
        char key;
        int type, v1, v2, ext;
        const char* line;
    } cases[] = {
        {'A', TRACK_CURVE, 1800, 225, -1, "A:Curve,18.00, 22.5\370"},
        {'B', TRACK_STRAIGHT, 750, 0, -1, "B:Straight, 7.50"},
        {'C', TRACK_SWITCH, 2400, 150, 900, "C:Swch, 9.00, 15.0\370,24.00"},
        {'D', TRACK_CROSSOVER, 600, 900, 650, "D:Cros, 6.00, 90.0\370, 6.50"},
        {'E', TRACK_STRUCTURE, 1200, 605, -1, "E:Structure,12.00, 6.05"},
        {'F', TRACK_UNCOUPLE, 9900, 0, -1, "F:Accessory,99.00"},
        {'G', TRACK_CURVE, 5, 1799, -1, "G:Curve, 0.05,179.9\370"},
        {'H', TRACK_SWITCH, 2400, 150, -1, "H:Swch, 0.00, 15.0\370,24.00"},  // extension lost
        {'I', 0, 1, 2, -1, "I:"},
        {'J', 9, 1, 2, -1, "J:"},
        {'K', TRACK_STRAIGHT, -150, 0, -1, "K:Straight,-1.-50"},
        // A damaged crossover prints wider than its column and is cut.
        {'z', TRACK_CROSSOVER, 32767, -32768, 32767, "z:Cros,327.67,-3276.-8\370,3"},
    };
    for (auto& c : cases) Define(c.key, c.type, c.v1, c.v2, c.ext);
    for (auto& c : cases) EXPECT_EQ(Line(KeyToIndex(c.key)), c.line);
    EXPECT_EQ(Line(KeyToIndex('L')), "L: <not defined>");
    EXPECT_EQ(Line(KeyToIndex('a')), "a: <not defined>");
}

}  // namespace
