#pragma once
// What both tuple families offer through a base reference: their text form appended to a builder
// and their member count, both reaching into a nested rest.
#include <cstdint>
#include <string>

namespace ShaderVariantCollector {

class ISTuple {
public:
    virtual ~ISTuple() = default;
    // Appends the members, separated by ", ", and then ")" to `sb`; returns sb's whole text.
    virtual std::string ToString(std::string& sb) const = 0;
    virtual std::int32_t Size() const = 0;

protected:
    ISTuple() = default;
    ISTuple(const ISTuple&) = default;
    ISTuple& operator=(const ISTuple&) = default;
};

}  // namespace ShaderVariantCollector
