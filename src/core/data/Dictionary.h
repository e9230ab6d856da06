#pragma once
// A hash dictionary that enumerates its entries in the order they were added. Stored key lists
// are written in enumeration order, so an edited table keeps the order its author gave it.
// Each key is held once, in its entry: the index is an open-addressed table of entry positions
// (with a piece of each key's hash), so a list of many small entries costs little beyond them.
// Not synchronised: one owner at a time.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Qolibs {

template <class K, class V>
class Dictionary {
public:
    using Entry = std::pair<K, V>;

    Dictionary() = default;
    // The entries in their order; a repeated key throws std::invalid_argument. The index is laid
    // out in one pass once they are all in: added one at a time between the work that makes
    // each of them, a large list would wait on a cache miss in its index at every entry.
    explicit Dictionary(std::vector<Entry> entries) : mEntries(std::move(entries)) {
        if (mEntries.empty()) return;
        mSlots.assign(SlotsFor(mEntries.size()), Slot{});
        for (std::size_t position = 0; position < mEntries.size(); ++position) {
            const K& key = mEntries[position].first;
            const std::uint32_t hash = HashOf(key);
            std::size_t at = hash & Mask();
            for (; mSlots[at].position != 0; at = (at + 1) & Mask()) {
                if (mSlots[at].hash == hash && mEntries[mSlots[at].position - 1].first == key) RefuseRepeated(key);
            }
            mSlots[at] = {static_cast<std::uint32_t>(position + 1), hash};
        }
    }

    std::size_t Count() const { return mEntries.size(); }
    bool ContainsKey(const K& key) const { return Find(key) != nullptr; }

    V* Find(const K& key) {
        const std::size_t position = PositionOf(key);
        return position == kMissing ? nullptr : &mEntries[position].second;
    }
    const V* Find(const K& key) const { return const_cast<Dictionary*>(this)->Find(key); }

    // Room for `count` entries without growing again.
    void Reserve(std::size_t count) {
        mEntries.reserve(count);
        if (SlotsFor(count) > mSlots.size()) Relay(SlotsFor(count), kMissing);
    }

    // False, and nothing changes, when the key is present already.
    bool TryAdd(K key, V value) {
        const std::uint32_t hash = HashOf(key);
        if (PositionOf(key, hash) != kMissing) return false;
        Append(hash, std::move(key), std::move(value));
        return true;
    }
    // Throws std::invalid_argument when the key is present already.
    void Add(K key, V value) {
        const std::uint32_t hash = HashOf(key);
        if (PositionOf(key, hash) != kMissing) RefuseRepeated(key);
        Append(hash, std::move(key), std::move(value));
    }
    // The value under the key; a missing key is added at the end with a default value.
    V& operator[](const K& key) {
        if (V* value = Find(key)) return *value;
        TryAdd(key, V{});
        return mEntries.back().second;
    }

    // The later entries move up one place, so the index is laid out afresh.
    bool Remove(const K& key) {
        const std::size_t position = PositionOf(key);
        if (position == kMissing) return false;
        mEntries.erase(mEntries.begin() + static_cast<std::ptrdiff_t>(position));
        Relay(mSlots.size(), position);
        return true;
    }
    void Clear() {
        mEntries.clear();
        mSlots.clear();
    }

    // Read-only: a key changed in place would no longer match its index.
    auto begin() const { return mEntries.cbegin(); }
    auto end() const { return mEntries.cend(); }

private:
    static constexpr std::size_t kMissing = static_cast<std::size_t>(-1);

    // position is the entry's place plus one; 0 marks a free slot.
    struct Slot {
        std::uint32_t position = 0;
        std::uint32_t hash = 0;
    };

    // The high half of a multiplied hash: spread even where std::hash is the identity.
    static std::uint32_t HashOf(const K& key) {
        return static_cast<std::uint32_t>((static_cast<std::uint64_t>(std::hash<K>{}(key)) * 0x9E3779B97F4A7C15ull) >> 32);
    }
    // At most three quarters full, a power of two.
    static std::size_t SlotsFor(std::size_t count) {
        std::size_t slots = 8;
        while (slots * 3 < count * 4) slots *= 2;
        return slots;
    }
    std::size_t Mask() const { return mSlots.size() - 1; }

    std::size_t PositionOf(const K& key) const { return mSlots.empty() ? kMissing : PositionOf(key, HashOf(key)); }
    std::size_t PositionOf(const K& key, std::uint32_t hash) const {
        if (mSlots.empty()) return kMissing;
        for (std::size_t at = hash & Mask();; at = (at + 1) & Mask()) {
            const Slot& slot = mSlots[at];
            if (slot.position == 0) return kMissing;
            if (slot.hash == hash && mEntries[slot.position - 1].first == key) return slot.position - 1;
        }
    }

    // The index grows first, so a failed allocation leaves both parts as they were.
    void Append(std::uint32_t hash, K key, V value) {
        if (SlotsFor(mEntries.size() + 1) > mSlots.size()) Relay(SlotsFor(mEntries.size() + 1), kMissing);
        mEntries.emplace_back(std::move(key), std::move(value));
        Place({static_cast<std::uint32_t>(mEntries.size()), hash});
    }
    void Place(Slot slot) {
        std::size_t at = slot.hash & Mask();
        while (mSlots[at].position != 0) at = (at + 1) & Mask();
        mSlots[at] = slot;
    }
    // Lays the index out in `slots` slots from the hashes it holds, without hashing a key again;
    // the entry at `removed` (unless kMissing) is gone and those after it moved up one place.
    void Relay(std::size_t slots, std::size_t removed) {
        std::vector<Slot> old(slots, Slot{});
        old.swap(mSlots);
        for (Slot slot : old) {
            if (slot.position == 0 || slot.position - 1 == removed) continue;
            if (removed != kMissing && slot.position - 1 > removed) --slot.position;
            Place(slot);
        }
    }

    [[noreturn]] static void RefuseRepeated(const K& key) {
        throw std::invalid_argument("An item with the same key has already been added. Key: " + KeyText(key));
    }
    static std::string KeyText(const K& key) {
        if constexpr (std::is_convertible_v<const K&, std::string>) {
            return key;
        } else {
            return std::to_string(key);
        }
    }

    std::vector<Entry> mEntries;
    std::vector<Slot> mSlots;  // empty until the first entry
};

}  // namespace Qolibs
