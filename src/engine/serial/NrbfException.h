#pragma once
// A stream the reader refuses, or a value the writer cannot record; the text says why.
#include <stdexcept>
#include <string>

namespace engine {

class NrbfException : public std::runtime_error {
public:
    explicit NrbfException(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace engine
