/*
 * Writes and parses the bundle layout. Write emits the header and index with offsets worked out in
 * advance, appends the contents and fills in the total length last. DeclaredLength checks just the
 * fixed header, so a caller can judge a file from its first 20 bytes; ReadIndex needs the whole
 * bundle and bounds-checks each entry.
 */
#include "engine/assets/BundleFormat.h"

#include <set>
#include <stdexcept>

namespace engine {
namespace {

// Magic, version, bundle length and entry count: 20 bytes.
constexpr std::size_t kFixedHead = 4 + 4 + 8 + 4;

// Shifts out the low byte first, so the layout does not depend on the host's byte order: a 16-bit
// 0x0102 is stored as 02 01.
template <class T>
void Put(std::string& out, T value) {
    for (std::size_t i = 0; i < sizeof(T); ++i) out.push_back(static_cast<char>((static_cast<std::uint64_t>(value) >> (8 * i)) & 0xFF));
}

// Overwrites bytes that must already be in the string; it does not grow it.
template <class T>
void Patch(std::string& out, std::size_t at, T value) {
    for (std::size_t i = 0; i < sizeof(T); ++i) out[at + i] = static_cast<char>((static_cast<std::uint64_t>(value) >> (8 * i)) & 0xFF);
}

class Cursor {
public:
    explicit Cursor(std::string_view bytes) : mBytes(bytes) {}
    template <class T>
    bool Take(T& value) {
        // mAt never passes the end, so the subtraction cannot wrap. A failed Take moves nothing.
        if (mBytes.size() - mAt < sizeof(T)) return false;
        std::uint64_t v = 0;
        // Through unsigned char, or a byte such as 0x80 could be sign-extended and set all the
        // higher bits.
        for (std::size_t i = 0; i < sizeof(T); ++i) v |= static_cast<std::uint64_t>(static_cast<unsigned char>(mBytes[mAt + i])) << (8 * i);
        mAt += sizeof(T);
        value = static_cast<T>(v);
        return true;
    }
    bool Take(std::size_t count, std::string& text) {
        if (mBytes.size() - mAt < count) return false;
        text.assign(mBytes.substr(mAt, count));
        mAt += count;
        return true;
    }
    std::size_t at() const { return mAt; }

private:
    std::string_view mBytes;
    std::size_t mAt = 0;
};

}  // namespace

std::string BundleFormat::Write(const std::vector<BundleSource>& assets) {
    std::set<std::string> names;
    std::string head(Magic);
    Put<std::uint32_t>(head, Version);
    const std::size_t lengthAt = head.size();
    // Holds the place of the length, which is known once everything is appended.
    Put<std::uint64_t>(head, 0);
    Put<std::uint32_t>(head, static_cast<std::uint32_t>(assets.size()));
    std::size_t indexSize = 0;
    for (const auto& asset : assets) {
        if (asset.name.size() > 0xFFFF) throw std::invalid_argument("asset name too long: " + asset.name.substr(0, 64));
        if (!names.insert(asset.name).second) throw std::invalid_argument("asset name twice in one bundle: " + asset.name);
        // Must match the fields written below: a 5-byte name takes 2 + 5 + 1 + 8 + 8 = 24 bytes.
        indexSize += 2 + asset.name.size() + 1 + 8 + 8;
    }
    // The first content byte follows the index: with that single entry, 20 + 24 = 44.
    std::uint64_t offset = head.size() + indexSize;
    for (const auto& asset : assets) {
        Put<std::uint16_t>(head, static_cast<std::uint16_t>(asset.name.size()));
        head += asset.name;
        Put<std::uint8_t>(head, static_cast<std::uint8_t>(asset.kind));
        Put<std::uint64_t>(head, offset);
        Put<std::uint64_t>(head, asset.bytes.size());
        offset += asset.bytes.size();
    }
    for (const auto& asset : assets) head += asset.bytes;
    Patch<std::uint64_t>(head, lengthAt, head.size());
    return head;
}

std::optional<std::uint64_t> BundleFormat::DeclaredLength(std::string_view head) {
    if (head.size() < kFixedHead || head.substr(0, 4) != Magic) return std::nullopt;
    Cursor cursor(head.substr(4));
    std::uint32_t version = 0;
    std::uint64_t length = 0;
    if (!cursor.Take(version) || version != Version || !cursor.Take(length) || length < kFixedHead) return std::nullopt;
    return length;
}

std::optional<std::vector<BundleEntry>> BundleFormat::ReadIndex(std::string_view bundle) {
    const auto declared = DeclaredLength(bundle);
    if (!declared || *declared != bundle.size()) return std::nullopt;
    Cursor cursor(bundle.substr(4 + 4 + 8));
    std::uint32_t count = 0;
    if (!cursor.Take(count)) return std::nullopt;
    std::vector<BundleEntry> entries;
    // The count is not trusted for an allocation: one that is too large runs out of bytes in Take
    // and fails.
    for (std::uint32_t i = 0; i < count; ++i) {
        BundleEntry entry;
        std::uint16_t nameLength = 0;
        std::uint8_t kind = 0;
        if (!cursor.Take(nameLength) || !cursor.Take(nameLength, entry.name) || !cursor.Take(kind) ||
            !cursor.Take(entry.offset) || !cursor.Take(entry.length)) {
            return std::nullopt;
        }
        if (AssetKindName(static_cast<AssetKind>(kind)) == "unknown") return std::nullopt;
        entry.kind = static_cast<AssetKind>(kind);
        // Compared by subtraction, so offset + length cannot overflow. In a 100-byte bundle,
        // offset 90 allows a length of 10 but not 11.
        if (entry.offset > bundle.size() || entry.length > bundle.size() - entry.offset) return std::nullopt;
        entries.push_back(std::move(entry));
    }
    return entries;
}

}  // namespace engine
