#pragma once
// A storable dictionary from texts to 32-bit floats.
#include <string>

#include "core/data/SerializableDictionary.h"

namespace Qolibs {

class DictionaryKStringVFloat : public SerializableDictionary<std::string, float> {};

}  // namespace Qolibs
