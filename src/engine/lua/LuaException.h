#pragma once
// A Lua error seen from C++: the error text and the Lua traceback of where it was raised.
#include <stdexcept>
#include <string>

namespace engine {

class LuaException : public std::runtime_error {
public:
    LuaException(std::string message, std::string traceback);

    const std::string& message() const { return mMessage; }
    const std::string& traceback() const { return mTraceback; }

private:
    std::string mMessage;
    std::string mTraceback;
};

}  // namespace engine
