#pragma once
// The object-file shapes we read and write: a string-keyed dictionary whose values are strings or
// records of one class, each record a fixed list of named members. A record's members are held
// in the order of its class's member list.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

enum class NrbfKind { String, Int32, Int64, Boolean, StringList };

struct NrbfMember {
    std::string name;
    NrbfKind kind;
};

// A class of the framework's own library, e.g. "Qolibs.FileVersionVo".
struct NrbfClass {
    std::string typeName;
    std::vector<NrbfMember> members;
};

// A null string and a null list are values of their own, distinct from empty ones. List items
// are never null (trailing nulls of a list's spare capacity are not items).
using NrbfStringList = std::optional<std::vector<std::string>>;
using NrbfField = std::variant<std::optional<std::string>, std::int32_t, std::int64_t, bool, NrbfStringList>;
using NrbfRecord = std::vector<NrbfField>;
using NrbfValue = std::variant<std::string, NrbfRecord>;
using NrbfEntries = std::vector<std::pair<std::string, NrbfValue>>;

}  // namespace engine
