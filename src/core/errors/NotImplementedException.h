#pragma once
#include <stdexcept>

namespace Qolibs {

// An operation that a class declares but leaves to a derived class.
class NotImplementedException : public std::logic_error {
public:
    NotImplementedException() : std::logic_error("The method or operation is not implemented.") {}
};

}  // namespace Qolibs
