#include "tracks/key_lines.h"

#include <cstdio>
#include <string>

#include "state/track_def.h"

namespace {

// Stored values print signed, split into whole and fraction.
std::string Length(int v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%2d.%02d", v / 100, v % 100);
    return buf;
}

std::string Arc(int v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%3d.%1d\370", v / 10, v % 10);
    return buf;
}

std::string Summary(const TrackDef& d) {
    int ext = d.ext ? d.ext->value1 : 0;
    switch (d.type) {
    case TRACK_STRAIGHT: return "Straight," + Length(d.value1);
    case TRACK_CURVE: return "Curve," + Length(d.value1) + "," + Arc(d.value2);
    case TRACK_SWITCH: return "Swch," + Length(ext) + "," + Arc(d.value2) + "," + Length(d.value1);
    case TRACK_CROSSOVER: return "Cros," + Length(d.value1) + "," + Arc(d.value2) + "," + Length(ext);
    case TRACK_STRUCTURE: return "Structure," + Length(d.value1) + "," + Length(d.value2);
    case TRACK_UNCOUPLE: return "Accessory," + Length(d.value1);
    default: return "";
    }
}

}  // namespace

void FormatKeyLine(int slot, char out[KEY_LINE_WIDTH + 1]) {
    const TrackDef* d = TrackKeys[slot];
    std::string line(1, IndexToKey(slot));
    line += d ? ":" + Summary(*d) : ": <not defined>";
    // Damaged values print wider than a column.
    std::snprintf(out, KEY_LINE_WIDTH + 1, "%s", line.c_str());
}
