#pragma once
// A storable dictionary from texts to 32-bit integers.
#include <cstdint>
#include <string>

#include "core/data/SerializableDictionary.h"

namespace Qolibs {

class DictionaryKStringVInt : public SerializableDictionary<std::string, std::int32_t> {};

}  // namespace Qolibs
