#pragma once
// A storable dictionary from texts to booleans.
#include <string>

#include "core/data/SerializableDictionary.h"

namespace Qolibs {

class DictionaryKStringVBool : public SerializableDictionary<std::string, bool> {};

}  // namespace Qolibs
