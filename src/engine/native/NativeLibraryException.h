#pragma once
// A native library or one of its symbols that could not be found; the text is the loader's.
#include <stdexcept>
#include <string>

namespace engine {

class NativeLibraryException : public std::runtime_error {
public:
    explicit NativeLibraryException(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace engine
