/*
 * Looks a key up in the serialised dictionary and returns a copy, or nullopt.
 */
#include "core/ComponentStrDict.h"

namespace Qolibs {

std::optional<std::string> ComponentStrDict::GetDictValue(const std::string& key) const {
    if (const std::string* value = m_serialDict.m_srcDict.Find(key)) return *value;
    return std::nullopt;
}

}  // namespace Qolibs
