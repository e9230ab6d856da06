#pragma once
// The pattern of the managers that step from the tick list: one instance, created on first use
// on the main thread and registered with the tick dispatcher at creation (an error is logged
// when no dispatcher is installed yet). Existing() answers without creating, for the quit
// teardown, from any thread.
#include <atomic>

#include "core/runtime/LoopBehaviour.h"

namespace Qolibs {

template <class T>
class TickedSingleton {
public:
    static T* Instance() {
        static T* const instance = [] {
            static T object;
            if (LoopBehaviour* loop = LoopBehaviour::RequireInstance()) loop->AddLoopIns(&object);
            sExisting = &object;
            return &object;
        }();
        return instance;
    }

    static T* Existing() { return sExisting.load(); }

private:
    static inline std::atomic<T*> sExisting{nullptr};
};

}  // namespace Qolibs
