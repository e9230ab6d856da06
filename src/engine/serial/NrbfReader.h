#pragma once
// Reads the object files NrbfWriter writes, and the platform serializer's files of the same
// shapes, under any library name. Only the expected records and types are accepted; every count
// and length is bounded by the bytes present, references are resolved and must end in the
// expected shape (so no reference can lead round in a cycle), and what one stream can make us
// build is bounded by its size. Everything else throws NrbfException.
#include <string>
#include <string_view>

#include "engine/serial/NrbfShape.h"

namespace engine {

class NrbfReader {
public:
    // valueClass null: a dictionary of strings to strings. The entries in the stream's order.
    static NrbfEntries ReadDictionary(std::string_view bytes, const NrbfClass* valueClass);
    // The value type of the root dictionary, without its library: "System.String" or, say,
    // "Qolibs.FileVersionVo".
    static std::string DictionaryValueType(std::string_view bytes);
};

}  // namespace engine
