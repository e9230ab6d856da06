#pragma once
// A hash dictionary that enumerates its entries in the order they were added. Stored key lists
// are written in enumeration order, so an edited table keeps the order its author gave it.
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Qolibs {

template <class K, class V>
class Dictionary {
public:
    using Entry = std::pair<K, V>;

    std::size_t Count() const { return mEntries.size(); }
    bool ContainsKey(const K& key) const { return mIndex.contains(key); }

    V* Find(const K& key) {
        const auto at = mIndex.find(key);
        return at == mIndex.end() ? nullptr : &mEntries[at->second].second;
    }
    const V* Find(const K& key) const { return const_cast<Dictionary*>(this)->Find(key); }

    // False, and nothing changes, when the key is present already.
    bool TryAdd(K key, V value) {
        if (mIndex.contains(key)) return false;
        mIndex.emplace(key, mEntries.size());
        mEntries.emplace_back(std::move(key), std::move(value));
        return true;
    }
    // Throws std::invalid_argument when the key is present already.
    void Add(K key, V value) {
        if (mIndex.contains(key)) {
            throw std::invalid_argument("An item with the same key has already been added. Key: " + KeyText(key));
        }
        TryAdd(std::move(key), std::move(value));
    }
    // The value under the key; a missing key is added at the end with a default value.
    V& operator[](const K& key) {
        if (V* value = Find(key)) return *value;
        TryAdd(key, V{});
        return mEntries.back().second;
    }

    bool Remove(const K& key) {
        const auto at = mIndex.find(key);
        if (at == mIndex.end()) return false;
        const std::size_t position = at->second;
        mIndex.erase(at);
        mEntries.erase(mEntries.begin() + static_cast<std::ptrdiff_t>(position));
        for (std::size_t i = position; i < mEntries.size(); ++i) mIndex[mEntries[i].first] = i;
        return true;
    }
    void Clear() {
        mEntries.clear();
        mIndex.clear();
    }

    // Read-only: a key changed in place would no longer match its index.
    auto begin() const { return mEntries.cbegin(); }
    auto end() const { return mEntries.cend(); }

private:
    static std::string KeyText(const K& key) {
        if constexpr (std::is_convertible_v<const K&, std::string>) {
            return key;
        } else {
            return std::to_string(key);
        }
    }

    std::vector<Entry> mEntries;
    std::unordered_map<K, std::size_t> mIndex;
};

}  // namespace Qolibs
