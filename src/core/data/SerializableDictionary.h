#pragma once
// A dictionary that survives the engine's object storage, which keeps lists but no dictionaries:
// before a save its entries are mirrored into two parallel lists, after a load it is rebuilt from
// them. Keys that cannot enter the dictionary (null or repeated, typically while an author edits
// the lists) are set aside in m_tempKeys and written back at the next save, not lost.
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/data/Dictionary.h"

namespace Qolibs {

template <class K, class V>
class SerializableDictionary {
    static_assert(std::is_same_v<K, std::string> || std::is_same_v<K, std::int32_t>,
                  "keys are texts or 32-bit integers");

public:
    // A stored text key may be null; an integer key cannot.
    using StoredKey = std::conditional_t<std::is_same_v<K, std::string>, std::optional<std::string>, K>;

    virtual ~SerializableDictionary() = default;

    // Replaces both lists: the dictionary's entries in enumeration order, then every set-aside
    // key with the default value V{} (the empty text, zero, false, or null for pointer values).
    virtual void OnBeforeSerialize() {
        std::vector<StoredKey> keys;
        std::vector<V> values;
        keys.reserve(m_srcDict.Count() + m_tempKeys.size());
        values.reserve(m_srcDict.Count() + m_tempKeys.size());
        for (const auto& [key, value] : m_srcDict) {
            keys.emplace_back(key);
            values.push_back(value);
        }
        for (const StoredKey& key : m_tempKeys) {
            keys.push_back(key);
            values.push_back(V{});
        }
        m_keys = std::move(keys);
        m_values = std::move(values);
    }

    // Rebuilds the dictionary from the lists. A key without a value gets V{}; the first
    // occurrence of a repeated key wins; values beyond the keys are ignored.
    virtual void OnAfterDeserialize() {
        m_tempKeys.clear();
        m_srcDict.Clear();
        for (std::size_t i = 0; i < m_keys.size(); ++i) {
            const StoredKey& key = m_keys[i];
            V value = i < m_values.size() ? V(m_values[i]) : V{};
            if (IsNull(key) || !m_srcDict.TryAdd(KeyOf(key), std::move(value))) m_tempKeys.push_back(key);
        }
    }

    // Stored by the engine.
    std::vector<StoredKey> m_keys;
    std::vector<V> m_values;
    std::vector<StoredKey> m_tempKeys;
    // The live dictionary that code reads and writes; never holds a null key.
    Dictionary<K, V> m_srcDict;

private:
    static bool IsNull(const StoredKey& key) {
        if constexpr (std::is_same_v<StoredKey, K>) {
            return false;
        } else {
            return !key.has_value();
        }
    }
    static K KeyOf(const StoredKey& key) {
        if constexpr (std::is_same_v<StoredKey, K>) {
            return key;
        } else {
            return *key;
        }
    }
};

}  // namespace Qolibs
