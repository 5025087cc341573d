// The measurement texts of the edit form: lengths "%2u.%02u" in inches and
// hundredths, arcs "%3u.%1u" in degrees and tenths, in 5-character fields.
#pragma once
#include <cstdint>

constexpr int MEASURE_WIDTH = 5;

// A text read as "%u.%u" after its decimals were completed.
struct MeasureReading {
    int count;  // numbers read: 0, 1 or 2
    unsigned whole;
    unsigned fraction;  // 0 when it was not read
};

// A length: a blank or the end of the text within two places behind the
// first "." becomes "0" ("5.5" reads as 5.50, "12." as 12.00).
MeasureReading ReadLengthText(const char* field, int width);
// An arc: only the place right behind the first "." is completed. Five
// blanks read as 0 and count as one number.
MeasureReading ReadArcText(const char* field, int width);

// 0.00 to 99.00.
bool LengthValid(const MeasureReading& r);
// A number was read, the tenths are one digit, 0.0 to 179.9.
bool ArcValid(const MeasureReading& r);

int16_t LengthValue(const MeasureReading& r);  // hundredths (valid readings)
long ArcValue(const MeasureReading& r);        // tenths

// The field's text for a stored value, cut to the field.
void FormatLength(char* field, int width, int16_t hundredths);
void FormatArc(char* field, int width, int16_t tenths);
