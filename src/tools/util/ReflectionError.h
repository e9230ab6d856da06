#pragma once
// Raised by reflection for a member it finds but cannot call: a name with several overloads, or a
// member whose parameters or result have no boxed form. It passes to the caller.
#include <stdexcept>

namespace ShaderVariantCollector {

class ReflectionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace ShaderVariantCollector
