#pragma once
// Record and type codes of the binary object stream, and the platform type names our
// dictionaries are recorded under. Shared by the writer and the reader.
#include <cstdint>
#include <string>

namespace engine::nrbf {

enum Record : std::uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySingleString = 17,
};

enum BinaryType : std::uint8_t { Primitive = 0, String = 1, SystemClass = 3, Class = 4, StringArray = 6 };

enum PrimitiveType : std::uint8_t { Boolean = 1, Int32 = 8, Int64 = 9 };

enum ArrayShape : std::uint8_t { Single = 0 };

inline const std::string kCoreLibrary = "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
inline const std::string kStringType = "System.String, " + kCoreLibrary;
inline const std::string kComparerType = "System.Collections.Generic.GenericEqualityComparer`1[[" + kStringType + "]]";
inline const std::string kListType = "System.Collections.Generic.List`1[[" + kStringType + "]]";

// The generic argument for a dictionary value: the string type, or one of our classes with the
// library that defines it.
inline std::string ValueTypeArgument(const std::string* className, const std::string& library) {
    return className == nullptr ? kStringType : *className + ", " + library;
}
inline std::string DictionaryType(const std::string& valueArgument) {
    return "System.Collections.Generic.Dictionary`2[[" + kStringType + "],[" + valueArgument + "]]";
}
inline std::string PairType(const std::string& valueArgument) {
    return "System.Collections.Generic.KeyValuePair`2[[" + kStringType + "],[" + valueArgument + "]]";
}

}  // namespace engine::nrbf
