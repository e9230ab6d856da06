/*
 * Registers two vector classes and the quaternion with the shared Lua registry, at most once
 * however often it is called. Each component is paired with a getter and a setter that work
 * directly on the object.
 */
#include "engine/math/lua/wrap_math.h"

#include <mutex>

#include "engine/lua/LuaRegistry.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

void RegisterMathLua() {
    // Callers that arrive during the first registration wait for it to finish. If it throws, the
    // flag stays unset and the next call tries again.
    static std::once_flag once;
    std::call_once(once, [] {
        LuaRegistry& registry = LuaRegistry::Instance();
        registry.Class<Vector2>("Engine.Vector2")
            .Constructor<>()
            .Constructor<float, float>()
            .Property(
                "x", [](const Vector2* v) { return v->x; }, [](Vector2* v, float x) { v->x = x; })
            .Property(
                "y", [](const Vector2* v) { return v->y; }, [](Vector2* v, float y) { v->y = y; });
        // The two-number form leaves z at 0.
        registry.Class<Vector3>("Engine.Vector3")
            .Constructor<>()
            .Constructor<float, float>()
            .Constructor<float, float, float>()
            .Property(
                "x", [](const Vector3* v) { return v->x; }, [](Vector3* v, float x) { v->x = x; })
            .Property(
                "y", [](const Vector3* v) { return v->y; }, [](Vector3* v, float y) { v->y = y; })
            .Property(
                "z", [](const Vector3* v) { return v->z; }, [](Vector3* v, float z) { v->z = z; });
        // Made without arguments this is the identity, with w 1. Setters write a single component
        // and do not renormalise, so the script has to keep the length at 1 for the value to
        // remain a rotation.
        registry.Class<Quaternion>("Engine.Quaternion")
            .Constructor<>()
            .Constructor<float, float, float, float>()
            .Property(
                "x", [](const Quaternion* q) { return q->x; }, [](Quaternion* q, float x) { q->x = x; })
            .Property(
                "y", [](const Quaternion* q) { return q->y; }, [](Quaternion* q, float y) { q->y = y; })
            .Property(
                "z", [](const Quaternion* q) { return q->z; }, [](Quaternion* q, float z) { q->z = z; })
            .Property(
                "w", [](const Quaternion* q) { return q->w; }, [](Quaternion* q, float w) { q->w = w; });
    });
}

}  // namespace engine
