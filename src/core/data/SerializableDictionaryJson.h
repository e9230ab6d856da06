#pragma once
// Storable dictionaries as template fields: {"m_keys": [...], "m_values": [...], "m_tempKeys":
// [...]}, a null text key as JSON null, a missing list as an empty one. Only the stored lists
// travel: the component mirrors its dictionaries into them before a write (OnBeforeSerialize)
// and rebuilds them after a read (OnAfterDeserialize), as the engine's storage does. A list of
// the wrong shape refuses the whole field. Stateless; any thread.
#include <nlohmann/json.hpp>
#include <optional>
#include <type_traits>
#include <vector>

#include "core/data/SerializableDictionary.h"
#include "engine/assets/FieldCodec.h"

namespace Qolibs {

template <class K, class V>
void StoredDictionaryBase(const SerializableDictionary<K, V>&);

template <class D>
concept StoredDictionary = requires(const D& d) { StoredDictionaryBase(d); };

}  // namespace Qolibs

namespace engine {

template <class D>
struct FieldCodec<D, std::enable_if_t<Qolibs::StoredDictionary<D>>> {
    using Keys = decltype(D::m_keys);
    using Values = decltype(D::m_values);

    static nlohmann::json Write(const D& dict) {
        return {{"m_keys", FieldCodec<Keys>::Write(dict.m_keys)},
                {"m_values", FieldCodec<Values>::Write(dict.m_values)},
                {"m_tempKeys", FieldCodec<Keys>::Write(dict.m_tempKeys)}};
    }
    static std::optional<D> Read(const nlohmann::json& j) {
        if (!j.is_object()) return std::nullopt;
        D dict;
        if (!List(j, "m_keys", dict.m_keys) || !List(j, "m_values", dict.m_values) ||
            !List(j, "m_tempKeys", dict.m_tempKeys)) {
            return std::nullopt;
        }
        return dict;
    }

private:
    template <class L>
    static bool List(const nlohmann::json& j, const char* name, L& out) {
        const auto found = j.find(name);
        if (found == j.end()) return true;
        auto list = FieldCodec<L>::Read(*found);
        if (!list) return false;
        out = std::move(*list);
        return true;
    }
};

}  // namespace engine
