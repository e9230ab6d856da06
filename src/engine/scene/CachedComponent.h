#pragma once
// One object's GetComponent<T> or GetComponents<T> answer, kept while the object asked about is
// the same and no component came to or left any object since (the component stamp stands): the
// per-frame phases ask the same question of the same object every frame, and a search tries a
// dynamic_cast on each component. The answer is dropped as soon as the stamp moves, so it never
// outlives its components. Owns nothing. Main thread only, like the scene.
#include <cstdint>
#include <vector>

#include "engine/scene/ComponentStamp.h"
#include "engine/scene/GameObject.h"

namespace engine {

template <class Answer>
class CachedAnswer {
protected:
    template <class Ask>
    const Answer& Get(const GameObject& object, Ask ask) {
        const std::uint64_t stamp = ComponentStamp::Current();
        if (&object != mObject || stamp != mStamp) {
            mObject = &object;
            mStamp = stamp;
            mAnswer = ask(object);
        }
        return mAnswer;
    }

private:
    const GameObject* mObject = nullptr;
    std::uint64_t mStamp = 0;
    Answer mAnswer{};
};

template <class T>
class CachedComponent : CachedAnswer<T*> {
public:
    T* Get(const GameObject& object) {
        return CachedAnswer<T*>::Get(object, [](const GameObject& o) { return o.GetComponent<T>(); });
    }
};

// A copy of the list is what to walk when the walk may add or remove components: the cached
// list is gathered again at the next Get after that.
template <class T>
class CachedComponents : CachedAnswer<std::vector<T*>> {
public:
    const std::vector<T*>& Get(const GameObject& object) {
        return CachedAnswer<std::vector<T*>>::Get(object, [](const GameObject& o) { return o.GetComponents<T>(); });
    }
};

}  // namespace engine
