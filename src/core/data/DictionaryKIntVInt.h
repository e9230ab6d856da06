#pragma once
// A storable dictionary from 32-bit integers to 32-bit integers.
#include <cstdint>
#include <string>

#include "core/data/SerializableDictionary.h"

namespace Qolibs {

class DictionaryKIntVInt : public SerializableDictionary<std::int32_t, std::int32_t> {};

}  // namespace Qolibs
