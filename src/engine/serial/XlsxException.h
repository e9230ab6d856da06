#pragma once
// A workbook the xlsx reader refuses: a damaged archive, a missing part, bad XML or a value out
// of what the format allows. The text names the file and says why.
#include <stdexcept>
#include <string>

namespace engine {

class XlsxException : public std::runtime_error {
public:
    explicit XlsxException(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace engine
