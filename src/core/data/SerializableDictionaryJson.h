#pragma once
// Storable dictionaries in object-template data: {"m_keys": [...], "m_values": [...],
// "m_tempKeys": [...]}, a null text key as JSON null. Reading runs the after-load hook, writing
// the before-save hook, as the engine's storage does.
#include <nlohmann/json.hpp>

#include "core/data/SerializableDictionary.h"

namespace Qolibs {

template <class K, class V>
void ReadStoredDictionary(const nlohmann::json& stored, SerializableDictionary<K, V>& dict) {
    using StoredKey = typename SerializableDictionary<K, V>::StoredKey;
    auto keys = [&](const char* name) {
        std::vector<StoredKey> list;
        for (const auto& key : stored.value(name, nlohmann::json::array())) {
            if constexpr (std::is_same_v<StoredKey, K>) list.push_back(key.template get<K>());
            else list.push_back(key.is_null() ? StoredKey() : StoredKey(key.template get<K>()));
        }
        return list;
    };
    dict.m_keys = keys("m_keys");
    dict.m_values = stored.value("m_values", nlohmann::json::array()).template get<std::vector<V>>();
    dict.m_tempKeys = keys("m_tempKeys");
    dict.OnAfterDeserialize();
}

template <class K, class V>
nlohmann::json WriteStoredDictionary(SerializableDictionary<K, V>& dict) {
    dict.OnBeforeSerialize();
    auto keys = [](const auto& list) {
        nlohmann::json array = nlohmann::json::array();
        for (const auto& key : list) {
            if constexpr (std::is_same_v<std::decay_t<decltype(key)>, K>) array.push_back(key);
            else array.push_back(key ? nlohmann::json(*key) : nlohmann::json());
        }
        return array;
    };
    return {{"m_keys", keys(dict.m_keys)}, {"m_values", dict.m_values}, {"m_tempKeys", keys(dict.m_tempKeys)}};
}

}  // namespace Qolibs
