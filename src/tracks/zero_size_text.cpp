#include "tracks/zero_size_text.h"

std::string NotATrackPieceText(char key, const char* measurement, const char* verb) {
    return std::string(1, key) + " not " + verb + ": " + measurement + " is not a track piece.";
}

std::string ZeroSizeKeysText(const std::string& keys, const char* firstMeasurement, const char* done,
                             const std::string& tail, std::size_t room) {
    if (keys.empty()) return "";
    const std::string why = keys.size() == 1 && firstMeasurement ? firstMeasurement : "size 0";
    const std::string rest = std::string(" ") + done + " (" + why + ")" + tail;
    std::string text;
    for (std::size_t shown = keys.size(); shown >= 1; shown--) {
        text = keys.size() == 1 ? "Key " : "Keys ";
        for (std::size_t i = 0; i < shown; i++) text += (i ? ", " : "") + std::string(1, keys[i]);
        if (shown < keys.size()) text += "...";
        text += rest;
        if (text.size() <= room) break;
    }
    return text;
}
