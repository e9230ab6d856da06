#pragma once
// Nothing is freed while its own code runs. A dispatch scope is open while the engine calls out
// of itself (a behaviour's callback, an event's handlers, a script): code that may destroy the
// very object whose method is still on the stack. Objects destroyed "at once" meanwhile are
// parked: torn down and gone for everyone, their memory freed only when the outermost scope of
// the thread closes (at once when none is open). The depth is the thread's own, since events
// are raised on other threads too; scene objects are destroyed, and so parked, on the main
// thread only.
#include <memory>

namespace engine {

class DispatchScope {
public:
    // Inline: every call into a script opens one.
    DispatchScope() { ++tDepth; }
    ~DispatchScope() {
        if (--tDepth == 0 && tParkedAny) FreeParked();
    }
    DispatchScope(const DispatchScope&) = delete;
    DispatchScope& operator=(const DispatchScope&) = delete;

    // Frees the object when no scope is open on this thread, else when the outermost one closes.
    template <class T>
    static void Park(std::unique_ptr<T> object) {
        if (object) Park(Parked{object.release(), [](void* held) { delete static_cast<T*>(held); }});
    }

    // What the parking holds: an owner of any type, so that this layer knows nothing of what it
    // parks, and parking one costs no allocation of its own.
    struct Parked {
        void* object;
        void (*free)(void* object);
    };

private:
    static void Park(Parked parked);
    static void FreeParked();

    static inline thread_local int tDepth = 0;
    static inline thread_local bool tParkedAny = false;  // whether this thread's parked list holds any
};

}  // namespace engine
