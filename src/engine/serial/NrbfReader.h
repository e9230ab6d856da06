#pragma once
// Reads the object files NrbfWriter writes, and the platform serializer's files of the same
// shapes, under any library name. Only the expected records and types are accepted; every count
// and length is bounded by the bytes present, references are resolved and must end in the
// expected shape (so no reference can lead round in a cycle), and what one stream can make us
// build is bounded by its size. Everything else throws NrbfException.
// Memory: beyond the bytes (of which a file gives only a few windows at a time; see NrbfBytes),
// the reader holds one id and one place per object and reads objects from the bytes as it
// resolves them; each entry is handed out as soon as it is resolved, so a reader that keeps only
// what it is handed holds each string once.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "engine/serial/NrbfBytes.h"
#include "engine/serial/NrbfShape.h"

namespace engine {

class NrbfReader {
public:
    // The value's room is the reader's and is reused for the next entry: a sink copies what it
    // keeps, or moves it out.
    using EntrySink = std::function<void(std::string key, NrbfValue& value)>;
    using CountSink = std::function<void(std::size_t count)>;
    // valueClass null: a dictionary of strings to strings. Hands each entry to `take`, in the
    // stream's order; a stream that fails may have handed out some entries before it throws.
    // `expect` (when given) learns the number of entries before the first is handed out, so a
    // reader can make room for them at once.
    static void ReadDictionary(NrbfBytes& bytes, const NrbfClass* valueClass, const EntrySink& take,
                               const CountSink& expect = nullptr);
    static void ReadDictionary(std::string_view bytes, const NrbfClass* valueClass, const EntrySink& take,
                               const CountSink& expect = nullptr);
    // The entries in the stream's order.
    static NrbfEntries ReadDictionary(std::string_view bytes, const NrbfClass* valueClass);
    // The value type of the root dictionary, without its library: "System.String" or, say,
    // "Qolibs.FileVersionVo".
    static std::string DictionaryValueType(std::string_view bytes);
};

}  // namespace engine
