#pragma once
// Any other Lua value held from C++ (userdata, coroutines). For an object of a registered class
// it yields the typed pointer.
#include <utility>

#include "engine/lua/LuaClassInfo.h"
#include "engine/lua/LuaHandle.h"

namespace engine {

class LuaRef : public LuaHandle {
public:
    LuaRef() = default;
    explicit LuaRef(LuaHandle handle) : LuaHandle(std::move(handle)) {}

    // The object as a T (its class or a derived one); nullptr when it is not one or was destroyed.
    template <class T>
    T* As() const {
        return static_cast<T*>(AsClass(LuaClassOf<std::remove_cv_t<T>>()));
    }

private:
    void* AsClass(const LuaClassInfo& type) const;
};

}  // namespace engine
