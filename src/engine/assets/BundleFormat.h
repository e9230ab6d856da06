#pragma once
// The engine's bundle file: a header that records the bundle's own length, an index of named,
// typed assets with their byte ranges, then the asset bytes. Integers are little-endian.
//   "QOAB" | version u32 (1) | bundle length u64 | entry count u32 |
//   per entry: name length u16, name (UTF-8), kind u8, offset u64, length u64 | asset bytes
// Offsets count from the bundle's first byte. A bundle opens only where it fills the rest of its
// file exactly, so opening a prefixed file at the wrong offset fails cleanly.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetKind.h"

namespace engine {

struct BundleSource {
    std::string name;
    AssetKind kind = AssetKind::Text;
    std::string bytes;
};

struct BundleEntry {
    std::string name;
    AssetKind kind = AssetKind::Text;
    std::uint64_t offset = 0;
    std::uint64_t length = 0;
};

class BundleFormat {
public:
    static constexpr std::string_view Magic = "QOAB";
    static constexpr std::uint32_t Version = 1;

    // Names must be unique and at most 65535 bytes; std::invalid_argument otherwise.
    static std::string Write(const std::vector<BundleSource>& assets);
    // The length a bundle starting at `head` declares; nullopt when head is no bundle header.
    static std::optional<std::uint64_t> DeclaredLength(std::string_view head);
    // The index of a whole bundle; nullopt when it is malformed (lengths, ranges, kinds).
    static std::optional<std::vector<BundleEntry>> ReadIndex(std::string_view bundle);
};

}  // namespace engine
