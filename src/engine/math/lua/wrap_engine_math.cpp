/*
 * Describes the maths value types to the Lua registry, one chain of calls per class. Plain
 * components are exposed as fields, while derived values have a getter and no setter. Getters that
 * produce a vector hand out a new object, so a script that changes it leaves the source value as
 * it was.
 */
#include <memory>

#include "engine/lua/LuaRegistry.h"
#include "engine/lua/wrap_engine.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector4.h"

namespace engine {

void RegisterEngineMathLua() {
    // Named so that it lives until the function returns and spans each registration below; an
    // unnamed temporary would end on this line.
    const engine::LuaModuleScope scope("qo_engine");
    LuaRegistry::Instance()
        .Class<Vector2>("Engine.Vector2")
        .Constructor<>()
        .Constructor<float, float>()
        .Property(
            "x", [](Vector2* v) { return v->x; }, [](Vector2* v, float x) { v->x = x; })
        .Property(
            "y", [](Vector2* v) { return v->y; }, [](Vector2* v, float y) { v->y = y; });
    // magnitude and normalized are worked out afresh on each read, so they follow later writes to
    // x, y and z. A vector without direction reads normalized as zero.
    LuaRegistry::Instance()
        .Class<Vector3>("Engine.Vector3")
        .Constructor<>()
        .Constructor<float, float>()
        .Constructor<float, float, float>()
        .Property(
            "x", [](Vector3* v) { return v->x; }, [](Vector3* v, float x) { v->x = x; })
        .Property(
            "y", [](Vector3* v) { return v->y; }, [](Vector3* v, float y) { v->y = y; })
        .Property(
            "z", [](Vector3* v) { return v->z; }, [](Vector3* v, float z) { v->z = z; })
        .Property("magnitude", [](Vector3* v) { return v->magnitude(); })
        .Property("normalized", [](Vector3* v) { return std::make_unique<Vector3>(v->normalized()); });
    // Scripts give no components or all four; the shorter C++ constructors and the conversions
    // from Vector2 and Vector3 are not registered here.
    LuaRegistry::Instance()
        .Class<Vector4>("Engine.Vector4")
        .Constructor<>()
        .Constructor<float, float, float, float>()
        .Property(
            "x", [](Vector4* v) { return v->x; }, [](Vector4* v, float x) { v->x = x; })
        .Property(
            "y", [](Vector4* v) { return v->y; }, [](Vector4* v, float y) { v->y = y; })
        .Property(
            "z", [](Vector4* v) { return v->z; }, [](Vector4* v, float z) { v->z = z; })
        .Property(
            "w", [](Vector4* v) { return v->w; }, [](Vector4* v, float w) { v->w = w; });
    // Components are read-only here, so a script changes a rotation by making another. The
    // four-number constructor stores its input as given, without normalising it.
    LuaRegistry::Instance()
        .Class<Quaternion>("Engine.Quaternion")
        .Constructor<>()
        .Constructor<float, float, float, float>()
        .StaticFunction("Euler",
                        [](float x, float y, float z) {
                            // Angles are in degrees and turn about z, then x, then y: Euler(0, 90,
                            // 0) carries +z onto +x.
                            return std::make_unique<Quaternion>(Quaternion::Euler({x, y, z}));
                        })
        .Property("x", [](Quaternion* q) { return q->x; })
        .Property("y", [](Quaternion* q) { return q->y; })
        .Property("z", [](Quaternion* q) { return q->z; })
        .Property("w", [](Quaternion* q) { return q->w; })
        .Property("eulerAngles", [](Quaternion* q) { return std::make_unique<Vector3>(q->eulerAngles()); });
    // Three or four numbers select between two separate constructors of Color, and each channel is
    // both readable and writable.
    LuaRegistry::Instance()
        .Class<Color>("Engine.Color")
        .Constructor<>()
        .Constructor<float, float, float>()
        .Constructor<float, float, float, float>()
        .Property(
            "r", [](Color* c) { return c->r; }, [](Color* c, float r) { c->r = r; })
        .Property(
            "g", [](Color* c) { return c->g; }, [](Color* c, float g) { c->g = g; })
        .Property(
            "b", [](Color* c) { return c->b; }, [](Color* c, float b) { c->b = b; })
        .Property(
            "a", [](Color* c) { return c->a; }, [](Color* c, float a) { c->a = a; });
    // x and width are the stored values, while xMin and xMax are ordered: x 5 with width -2 reads
    // xMin 3 and xMax 5. Contains answers false for a nil point, and otherwise counts the low
    // edges as inside and the high edges as outside.
    LuaRegistry::Instance()
        .Class<Rect>("Engine.Rect")
        .Constructor<>()
        .Constructor<float, float, float, float>()
        .Property(
            "x", [](Rect* r) { return r->x; }, [](Rect* r, float x) { r->x = x; })
        .Property(
            "y", [](Rect* r) { return r->y; }, [](Rect* r, float y) { r->y = y; })
        .Property(
            "width", [](Rect* r) { return r->width; }, [](Rect* r, float w) { r->width = w; })
        .Property(
            "height", [](Rect* r) { return r->height; }, [](Rect* r, float h) { r->height = h; })
        .Property("xMin", [](Rect* r) { return r->xMin(); })
        .Property("yMin", [](Rect* r) { return r->yMin(); })
        .Property("xMax", [](Rect* r) { return r->xMax(); })
        .Property("yMax", [](Rect* r) { return r->yMax(); })
        .Property("center", [](Rect* r) { return std::make_unique<Vector2>(r->center()); })
        .Method("Contains", [](Rect* r, Vector2* p) { return p != nullptr && r->Contains(*p); });
}

}  // namespace engine
