#pragma once
// A reference to a scene object or component that knows when the object is gone. It watches the
// object's lifeline, so it is safe to test and read after the object's memory has been freed.
#include <memory>

#include "engine/scene/Object.h"

namespace engine {

template <class T>
class Weak {
public:
    Weak() = default;
    Weak(T* object) : mObject(object), mLifeline(object ? object->lifeline() : nullptr) {}

    T* get() const { return mLifeline && mLifeline->holds() ? mObject : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }

    // Identity of the referenced object, whether or not it still lives: a new object at the
    // address of a freed one has another lifeline.
    bool operator==(const Weak& other) const { return mLifeline == other.mLifeline; }

private:
    T* mObject = nullptr;
    std::shared_ptr<const Lifeline> mLifeline;
};

}  // namespace engine
