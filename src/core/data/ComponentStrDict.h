#pragma once
#include <optional>
#include <string>

#include "core/data/DictionaryKStringVString.h"
#include "engine/scene/MonoBehaviour.h"

namespace Qolibs {

// A text-to-text table set on a scene object.
class ComponentStrDict : public engine::MonoBehaviour {
public:
    DictionaryKStringVString m_serialDict;

    // The text under the key; nullopt (null to the scripts) when the key is missing.
    std::optional<std::string> GetDictValue(const std::string& key) const;

    // Makes the component known to object templates by its name, with m_serialDict as its field.
    static void RegisterTemplateType();
};

}  // namespace Qolibs
