#pragma once
// Maths values cross into Lua as copies that Lua owns, and come back as the registered classes'
// objects; a nil where a value is needed is refused with an error naming the parameter.
#include <memory>
#include <stdexcept>
#include <string>

namespace engine {

template <class T>
std::unique_ptr<T> LuaCopy(const T& value) {
    return std::make_unique<T>(value);
}

template <class T>
const T& LuaRequired(const T* value, const char* what) {
    if (value == nullptr) throw std::invalid_argument(std::string(what) + " is nil");
    return *value;
}

}  // namespace engine
