#pragma once
// Bad arguments or an input the command cannot use: one line on standard error, exit status 2.
#include <stdexcept>
#include <string>

namespace qocontent {

class UsageError : public std::runtime_error {
public:
    explicit UsageError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace qocontent
