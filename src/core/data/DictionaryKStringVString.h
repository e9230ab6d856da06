#pragma once
// A storable dictionary from texts to texts.
#include <string>

#include "core/data/SerializableDictionary.h"

namespace Qolibs {

class DictionaryKStringVString : public SerializableDictionary<std::string, std::string> {};

}  // namespace Qolibs
