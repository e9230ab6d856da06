#pragma once
// Hexadecimal digits: the one place that reads and writes them byte by byte.
// No shared state: safe on any thread.
#include <string>

namespace Qolibs {

// 0 to 15 for '0'-'9', 'a'-'f' and 'A'-'F'; -1 for any other character.
int HexDigitValue(char c);

// The byte as two upper-case digits ("0A").
void AppendHexByte(std::string& out, unsigned char byte);

}  // namespace Qolibs
