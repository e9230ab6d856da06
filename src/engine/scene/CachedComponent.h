#pragma once
// One object's GetComponent<T> answer, kept while the object asked about is the same and no
// component came to or left any object since (the component stamp stands): the per-frame phases
// ask the same question of the same object every frame, and a search tries a dynamic_cast on
// each component. The answer is dropped as soon as the stamp moves, so it never outlives its
// component. Owns nothing. Main thread only, like the scene.
#include <cstdint>

#include "engine/scene/ComponentStamp.h"
#include "engine/scene/GameObject.h"

namespace engine {

template <class T>
class CachedComponent {
public:
    T* Get(const GameObject& object) {
        const std::uint64_t stamp = ComponentStamp::Current();
        if (&object != mObject || stamp != mStamp) {
            mObject = &object;
            mStamp = stamp;
            mFound = object.GetComponent<T>();
        }
        return mFound;
    }

private:
    const GameObject* mObject = nullptr;
    std::uint64_t mStamp = 0;
    T* mFound = nullptr;
};

}  // namespace engine
