/*
 * Holds the scene's objects in a doubly linked list threaded through them and turns destroy
 * requests into teardowns. Adopt links an object in and makes it a root; Release unlinks it and
 * parks it. Timed requests go through Object::Destroy once due, and deferred ones wait for
 * DestroyDeferred, which hands them to DestroyImmediate. While mInTeardown is set, further
 * immediate requests queue in mAfterTeardown and run once the current teardown returns.
 */
#include "engine/scene/SceneRegistry.h"

#include <algorithm>
#include <utility>

#include "engine/runtime/Dispatch.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"

namespace engine {

SceneRegistry& SceneRegistry::Instance() {
    static SceneRegistry registry;
    return registry;
}

SceneRegistry::~SceneRegistry() {
    while (GameObject* first = mFirstObject) {
        // The head moves on before the delete, because the link to the next object lies inside the
        // one being freed.
        mFirstObject = first->mNextInBooks;
        delete first;
    }
}

GameObject* SceneRegistry::Adopt(std::unique_ptr<GameObject> object) {
    GameObject* raw = object.release();
    raw->mPreviousInBooks = mLastObject;
    (mLastObject != nullptr ? mLastObject->mNextInBooks : mFirstObject) = raw;
    mLastObject = raw;
    mRoots.push_back(raw);
    return raw;
}

void SceneRegistry::Release(GameObject* object) {
    GameObject* const previous = object->mPreviousInBooks;
    GameObject* const next = object->mNextInBooks;
    // No predecessor and not the head means the object is not in the list, so a second release of
    // the same object ends here.
    if (previous == nullptr && mFirstObject != object) return;
    // Taken out first, freed after: a component's destructor must not find the books mid-edit.
    (previous != nullptr ? previous->mNextInBooks : mFirstObject) = next;
    (next != nullptr ? next->mPreviousInBooks : mLastObject) = previous;
    object->mPreviousInBooks = nullptr;
    object->mNextInBooks = nullptr;
    DispatchScope::Park(std::unique_ptr<GameObject>(object));
}

void SceneRegistry::AddRoot(GameObject* object) { mRoots.push_back(object); }

void SceneRegistry::RemoveRoot(GameObject* object) { std::erase(mRoots, object); }

void SceneRegistry::MoveRoot(GameObject* object, int index) {
    RemoveRoot(object);
    // Clamped after the removal: with three roots, two are left, so index 5 becomes 2, the end.
    const auto place = std::clamp<std::ptrdiff_t>(index, 0, static_cast<std::ptrdiff_t>(mRoots.size()));
    mRoots.insert(mRoots.begin() + place, object);
}

void SceneRegistry::Register(MonoBehaviour& behaviour, PhaseMask phases) {
    mBehaviours.Join(behaviour);
    mPendingStarts.Join(behaviour);
    for (int i = 0; i < kPhaseCount; ++i) {
        if (phases & Bit(static_cast<Phase>(i))) mPhases[static_cast<std::size_t>(i)].Join(behaviour);
    }
}

void SceneRegistry::DeferDestroy(Object* object) { mDeferred.emplace_back(object); }

void SceneRegistry::DestroyAt(Object* object, double dueTime) { mTimed.emplace_back(object, dueTime); }

void SceneRegistry::RequestDueDestroys(double now) {
    // Due objects are gathered first and destroyed after the walk, so that nothing a destroy sets
    // off can edit mTimed during the erase.
    std::vector<Object*> due;
    std::erase_if(mTimed, [&due, now](const std::pair<Weak<Object>, double>& entry) {
        if (!entry.first) return true;
        if (entry.second > now) return false;
        due.push_back(entry.first.get());
        return true;
    });
    for (Object* object : due) Object::Destroy(object);
}

void SceneRegistry::DestroyDeferred() {
    // A teardown may ask for more destroys; they are done in the same pass.
    while (!mDeferred.empty()) {
        // Swapped out, so that a teardown which defers another object appends to a new vector and
        // not to the one being walked.
        const auto batch = std::exchange(mDeferred, {});
        for (const auto& object : batch) DestroyImmediate(object.get());
    }
}

void SceneRegistry::DestroyImmediate(Object* object) {
    if (object == nullptr || object->tearingDown()) return;
    if (mInTeardown) {
        object->MarkDestroyRequested();
        mAfterTeardown.emplace_back(object);
        return;
    }
    struct Teardown {
        bool& flag;
        explicit Teardown(bool& f) : flag(f) { flag = true; }
        // Runs on an exception too; a flag left set would make each later immediate destroy queue
        // up without being carried out.
        ~Teardown() { flag = false; }
    } teardown(mInTeardown);
    object->DestroyNow();
    while (!mAfterTeardown.empty()) {
        const auto batch = std::exchange(mAfterTeardown, {});
        for (const auto& next : batch) {
            Object* live = next.get();
            // Tested again here, since an earlier teardown in the batch may have taken this object
            // with it.
            if (live != nullptr && !live->tearingDown()) live->DestroyNow();
        }
    }
}

}  // namespace engine
