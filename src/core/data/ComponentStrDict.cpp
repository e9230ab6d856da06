/*
 * Looks up strings by key in the wrapped dictionary and describes its one stored field to the
 * engine.
 */
#include "core/data/ComponentStrDict.h"

#include "core/data/SerializableDictionaryJson.h"
#include "engine/assets/FieldTable.h"

namespace Qolibs {

std::optional<std::string> ComponentStrDict::GetDictValue(const std::string& key) const {
    // Returns a copy, so the result does not depend on the dictionary's later changes.
    if (const std::string* value = m_serialDict.m_srcDict.Find(key)) return *value;
    return std::nullopt;
}

const engine::FieldTable<ComponentStrDict>& ComponentStrDict::Fields() {
    // Built once, on the first call.
    static const auto table = engine::FieldTable<ComponentStrDict>()
                                  .Value("m_serialDict", &ComponentStrDict::m_serialDict)
                                  .Saving(&ComponentStrDict::MirrorToLists)
                                  .Loaded(&ComponentStrDict::RebuildFromLists);
    return table;
}

}  // namespace Qolibs
