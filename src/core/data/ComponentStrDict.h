#pragma once
#include <optional>
#include <string>

#include "core/data/DictionaryKStringVString.h"
#include "engine/scene/MonoBehaviour.h"

namespace engine {
template <class>
class FieldTable;
}

namespace Qolibs {

// A text-to-text table set on a scene object.
class ComponentStrDict : public engine::MonoBehaviour {
public:
    DictionaryKStringVString m_serialDict;

    // The text under the key; nullopt (null to the scripts) when the key is missing.
    std::optional<std::string> GetDictValue(const std::string& key) const;

    // The fields templates set, write back and copy: m_serialDict as its stored lists.
    static const engine::FieldTable<ComponentStrDict>& Fields();

private:
    // The dictionary mirrored into its lists before a write and rebuilt from them after a read.
    void MirrorToLists() { m_serialDict.OnBeforeSerialize(); }
    void RebuildFromLists() { m_serialDict.OnAfterDeserialize(); }
};

}  // namespace Qolibs
