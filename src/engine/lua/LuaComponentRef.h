#pragma once
// What a script holds of a component: a weak reference, so that a destroyed component reads as
// dead (IsNull, and a Lua error on use) instead of pointing at freed memory.
#include "engine/scene/Weak.h"

namespace engine {

template <class T>
class LuaComponentRef {
public:
    explicit LuaComponentRef(T* component) : mComponent(component) {}

    T* get() const { return mComponent.get(); }
    bool IsAlive() const { return static_cast<bool>(mComponent); }

private:
    Weak<T> mComponent;
};

}  // namespace engine
