#pragma once
// Writes a string-keyed dictionary as the platform's binary serializer does with its default
// settings, byte for byte: entries in the given order, recorded as a dictionary that was built
// by adding them one by one to an empty one, and equal strings written once and referred to
// afterwards (the serializer's view of strings that share one instance).
#include <string>

#include "engine/serial/NrbfShape.h"

namespace engine {

class NrbfWriter {
public:
    // valueClass null: the values are strings. libraryName is the whole library text recorded
    // for valueClass. Throws NrbfException when a value does not fit the class or keys repeat.
    static std::string WriteDictionary(const NrbfEntries& entries, const NrbfClass* valueClass,
                                       const std::string& libraryName);
};

}  // namespace engine
