#pragma once
// The failures of the GPU instancing library. Misuse raises an Error carrying a fixed English
// message (odd spellings included: callers and tests match them). Operations a record type does
// not support, and a draw-argument offset that does not fit its integer, have their own types so
// that a caller can tell them from a range error. Storage slots outside a list's storage raise
// std::out_of_range instead.
#include <stdexcept>
#include <string>

namespace GPUInstance {

class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The record type or member has no such operation (a bone record's property block, a path field
// that only SetPath may write, an enumerator's Reset).
class NotImplementedError : public Error {
public:
    explicit NotImplementedError(const std::string& what) : Error(what) {}
};

// An integer computation whose result does not fit its type.
class OverflowError : public Error {
public:
    explicit OverflowError(const std::string& what) : Error(what) {}
};

}  // namespace GPUInstance
