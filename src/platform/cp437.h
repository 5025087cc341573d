// Code page 437, the PC's character set, to and from Unicode.
#pragma once
#include <cstdint>
#include <string>

namespace pc::cp437 {

// The glyph a PC shows for a code: 1-31 and 127 are the graphic
// characters (smileys, arrows, the house), 0 is U+0000.
char32_t ToUnicode(uint8_t code);
// The code that shows a Unicode character, or -1 when none does. ASCII
// (0-127) maps to itself; the graphic characters map back to 1-31 and 127.
int FromUnicode(char32_t c);
// Appends c to out in UTF-8.
void AppendUtf8(std::string& out, char32_t c);
// Decodes one UTF-8 character at s[pos], advancing pos; a malformed
// sequence gives U+FFFD and skips one byte.
char32_t DecodeUtf8(const std::string& s, size_t& pos);

// A UTF-8 text in codes of the PC's character set: each character by the
// code that shows that very character (a look-alike does not count), "?"
// for any other; the first of those goes to *missing, 0 when there is
// none. ASCII controls stay as they are.
std::string ToCodes(const std::string& utf8, char32_t* missing = nullptr);
// Codes as UTF-8: 0-127 as they are, 128-255 as the PC shows them.
std::string FromCodes(const std::string& codes);
// The letters of the PC's character set: A-Z, a-z, and from 128 up the
// accented Latin letters (Ç to Ü, á to Ñ) and the Greek ones (α to δ, φ, ε).
bool IsLetterCode(uint8_t code);

}  // namespace pc::cp437
