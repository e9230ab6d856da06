#pragma once
// The settings file's text as the TOML parser is given it: pure ASCII with the same meaning.
//
// The packaged parser classifies characters from U+0080 up through generated tables with holes:
// for many code points (U+00A1 to U+0499, U+FB06 to U+FEFE) its white-space test reaches an
// unreachable branch, which is undefined behaviour. It makes that test in many places (after a
// backslash, while it scans a bare value up to 127 characters ahead, ...), so predicting where it
// looks is not enough; instead it never meets such a character. Text in basic strings becomes
// \u escapes, literal strings become basic strings with their backslashes and quotes escaped,
// comments keep one '?' per character (they carry no value), and a character from U+0080 up
// anywhere else, where TOML allows none, is refused, as is malformed UTF-8 and a backslash
// directly before a character from U+0080 up (no escape starts with one). A leading byte-order
// mark is dropped, as the parser would. Line numbers stay those of the file; columns the parser
// reports count the rewritten line. Pure function, any thread.
#include <cstddef>
#include <string>
#include <string_view>

namespace Qolibs {

struct TomlAscii {
    std::string text;
    // Where the file holds what the parser must not meet (npos when nothing): `text` is then partial.
    std::size_t refusedAt = std::string_view::npos;
};

TomlAscii ToTomlAscii(std::string_view file);

}  // namespace Qolibs
