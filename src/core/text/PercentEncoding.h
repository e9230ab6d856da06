#pragma once
// Percent-encoding ("%XX" for a byte) of text that goes into a URL or a form, with the set of
// bytes each use keeps as they are. No shared state: safe on any thread.
#include <optional>
#include <string>
#include <string_view>

namespace Qolibs {

enum class PercentKeep {
    // Every byte below 0x80: only the bytes of non-ASCII characters are encoded.
    Ascii,
    // RFC 3986's unreserved characters: A-Z, a-z, 0-9, "-", ".", "_" and "~".
    Unreserved,
    // A path's characters (RFC 3986 pchar and "/"), and a "%XX" escape already there.
    Path,
};

std::string PercentEncode(std::string_view text, PercentKeep keep);

// The text with each "%XX" turned into its byte; nothing when a '%' starts no escape.
std::optional<std::string> PercentDecode(std::string_view text);

}  // namespace Qolibs
