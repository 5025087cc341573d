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

}  // namespace pc::cp437
