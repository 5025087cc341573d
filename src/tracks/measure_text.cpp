#include "tracks/measure_text.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Completes the decimals behind the first "." over up to `places` places.
std::string Completed(const char* field, int width, int places) {
    std::string s(field, size_t(width));
    s = s.substr(0, s.find('\0'));
    size_t dot = s.find('.');
    if (dot == std::string::npos) return s;
    for (size_t at = dot + 1; at <= dot + size_t(places); at++) {
        if (at == s.size()) {
            s += '0';
            break;
        }
        if (s[at] == ' ') {
            s[at] = '0';
            break;
        }
    }
    return s;
}

MeasureReading Read(const std::string& s) {
    MeasureReading r{0, 0, 0};
    int n = std::sscanf(s.c_str(), "%u.%u", &r.whole, &r.fraction);
    r.count = n > 0 ? n : 0;
    if (r.count < 2) r.fraction = 0;
    return r;
}

void Put(char* field, int width, const char* text) {
    size_t n = std::strlen(text);
    for (int i = 0; i < width; i++) field[i] = size_t(i) < n ? text[i] : ' ';
}

}  // namespace

MeasureReading ReadLengthText(const char* field, int width) { return Read(Completed(field, width, 2)); }

MeasureReading ReadArcText(const char* field, int width) {
    std::string s(field, size_t(width));
    if (s.find_first_not_of(' ') == std::string::npos) return {1, 0, 0};
    return Read(Completed(field, width, 1));
}

bool LengthValid(const MeasureReading& r) {
    return r.count >= 1 && r.whole <= 99 && r.fraction <= 99 && !(r.whole == 99 && r.fraction > 0);
}

bool ArcValid(const MeasureReading& r) { return r.count >= 1 && r.fraction <= 9 && ArcValue(r) <= 1799; }

int16_t LengthValue(const MeasureReading& r) { return int16_t(r.whole * 100 + r.fraction); }

long ArcValue(const MeasureReading& r) {
    unsigned long long v = 10ull * r.whole + r.fraction;
    return v > 0x7FFFFFFF ? 0x7FFFFFFF : long(v);
}

void FormatLength(char* field, int width, int16_t hundredths) {
    unsigned u = uint16_t(hundredths);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%2u.%02u", u / 100, u % 100);
    Put(field, width, buf);
}

void FormatArc(char* field, int width, int16_t tenths) {
    unsigned u = uint16_t(tenths);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%3u.%1u", u / 10, u % 10);
    Put(field, width, buf);
}
