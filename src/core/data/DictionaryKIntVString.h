#pragma once
// A storable dictionary from 32-bit integers to texts.
#include <cstdint>
#include <string>

#include "core/data/SerializableDictionary.h"

namespace Qolibs {

class DictionaryKIntVString : public SerializableDictionary<std::int32_t, std::string> {};

}  // namespace Qolibs
