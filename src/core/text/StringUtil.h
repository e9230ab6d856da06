#pragma once
// Text helpers of the framework and the scripts: splitting by a separator text, text compressed
// into Base64 bzip2 text and back, the flat {key:value} reader, and HTML character references.
// No shared state: safe on any thread.
#include <string>
#include <string_view>
#include <vector>

#include "core/data/Dictionary.h"

namespace Qolibs {

class StringUtil {
public:
    // n occurrences of the separator give n + 1 parts, empty parts included. An empty separator
    // throws std::invalid_argument.
    static std::vector<std::string> SplitWithString(std::string_view sourceString, std::string_view splitString);

    // Base64 of the bzip2 stream (blocks of 500,000 bytes) of the text; "" for "".
    static std::string CompressStr(std::string_view text);
    // The inverse; "" for "". Malformed Base64 throws FormatException; damaged or truncated bzip2
    // data throws std::runtime_error, and a text that would grow past 64 MiB std::length_error.
    static std::string DeCompressStr(std::string_view text);

    // Reads {key:value,key:value} by removing every "'", "{" and "}" and splitting at "," and
    // ":"; nothing is trimmed and double quotes stay. A piece without ":" (an empty text, a
    // trailing ",") throws std::out_of_range, a repeated key std::invalid_argument.
    static Dictionary<std::string, std::string> PraseJson(std::string_view json);

    // "&", "<", ">", '"' and "'" become "&amp;", "&lt;", "&gt;", "&quot;" and "&#39;"; every
    // character from U+00A0 up becomes a decimal reference ("&#233;", "&#20013;").
    static std::string HtmlEncode(std::string_view htmlDecodedString);
    // Named (the HTML 4 set and "apos"), decimal and hexadecimal references, each ending in ";",
    // become their characters; anything that is not a valid reference stays as it is.
    static std::string HtmlDecode(std::string_view htmlEncodedString);
};

}  // namespace Qolibs
