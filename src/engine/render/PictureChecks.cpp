#include "engine/render/PictureChecks.h"

#include <cstddef>
#include <cstdint>

namespace engine::PictureChecks {
namespace {

constexpr std::size_t kPngChunkHead = 8;  // length and tag
constexpr std::size_t kPngCrc = 4;
constexpr unsigned char kMarker = 0xFF;
constexpr unsigned char kStartOfImage = 0xD8, kEndOfImage = 0xD9, kStartOfScan = 0xDA, kHuffmanTable = 0xC4;
constexpr std::size_t kTableHead = 17;  // class and id, then 16 code counts
constexpr int kMaxCodes = 256;

unsigned Byte(std::string_view bytes, std::size_t at) { return static_cast<unsigned char>(bytes[at]); }

constexpr int kNoMarker = -1;

// The next marker's code, with `at` moved to where its segment starts; kNoMarker when the bytes
// end first. Like the decoder, it passes over bytes that are no marker and over fill bytes.
int ReadMarker(std::string_view bytes, std::size_t& at) {
    while (at < bytes.size() && Byte(bytes, at) != kMarker) ++at;
    while (at < bytes.size() && Byte(bytes, at) == kMarker) ++at;
    return at < bytes.size() ? static_cast<int>(Byte(bytes, at++)) : kNoMarker;
}

// Reads the tables as the decoder does, on past the segment's length while it declares more, and
// with bytes past the end read as 0, as the decoder reads them; false when one declares more codes
// than a table holds.
bool TablesFit(std::string_view bytes, std::size_t at, long remaining) {
    while (remaining > 0 && at < bytes.size()) {
        int codes = 0;
        for (std::size_t i = at + 1; i < at + kTableHead && i < bytes.size(); ++i)
            codes += static_cast<int>(Byte(bytes, i));
        if (codes > kMaxCodes) return false;
        at += kTableHead + static_cast<std::size_t>(codes);
        remaining -= static_cast<long>(kTableHead) + codes;
    }
    return true;
}

// Where the entropy-coded data that starts at `at` ends: at the first marker that is neither a
// stuffed zero nor a restart.
std::size_t ScanEnd(std::string_view bytes, std::size_t at) {
    for (; at + 1 < bytes.size(); ++at) {
        if (Byte(bytes, at) != kMarker) continue;
        const unsigned next = Byte(bytes, at + 1);
        if (next != 0 && next != kMarker && (next < 0xD0 || next > 0xD7)) return at;
    }
    return bytes.size();
}

}  // namespace

bool PngChunksFit(std::string_view bytes) {
    constexpr std::string_view kSignature = "\x89PNG\r\n\x1a\n";
    if (!bytes.starts_with(kSignature)) return true;
    // The decoder sizes its buffer once it has read a chunk's length and tag: from there on the
    // body must be present (a missing CRC is the decoder's own error).
    for (std::size_t at = kSignature.size(); at <= bytes.size() && bytes.size() - at >= kPngChunkHead;) {
        const std::uint64_t length = (std::uint64_t{Byte(bytes, at)} << 24) | (Byte(bytes, at + 1) << 16) |
                                     (Byte(bytes, at + 2) << 8) | Byte(bytes, at + 3);
        if (length > bytes.size() - at - kPngChunkHead) return false;
        if (bytes.substr(at + 4, 4) == "IEND") return true;
        at += kPngChunkHead + static_cast<std::size_t>(length) + kPngCrc;
    }
    return true;
}

bool JpegTablesFit(std::string_view bytes) {
    if (!bytes.starts_with("\xFF")) return true;
    std::size_t at = 0;
    if (ReadMarker(bytes, at) != kStartOfImage) return true;
    for (;;) {
        const int marker = ReadMarker(bytes, at);
        if (marker == kNoMarker || marker == kEndOfImage) return true;
        if (marker == kStartOfImage || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) continue;
        if (bytes.size() - at < 2) return true;
        const long length = static_cast<long>((Byte(bytes, at) << 8) | Byte(bytes, at + 1));
        if (marker == kHuffmanTable && !TablesFit(bytes, at + 2, length - 2)) return false;
        at += static_cast<std::size_t>(length);
        if (at >= bytes.size()) return true;
        if (marker == kStartOfScan) at = ScanEnd(bytes, at);
    }
}

}  // namespace engine::PictureChecks
