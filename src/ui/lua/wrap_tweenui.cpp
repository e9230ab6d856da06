/*
 * Gives scripts the calls that start tweens on transforms and rectangles, along with the static
 * helpers of TweenKit. A call unwraps the component, checks its vector arguments, starts the tween
 * through TweenArtKit or TweenKit and returns a handle to it. The rectangle class is filled in two
 * passes under one name: first the operations shared with plain transforms, then its own. Script
 * callbacks are copied into closures, so they outlive the call that passed them.
 */
#include <memory>
#include <stdexcept>

#include "engine/lua/LuaComponentRef.h"
#include "engine/lua/LuaComponentTypes.h"
#include "engine/lua/LuaFunction.h"
#include "engine/lua/LuaRegistry.h"
#include "engine/lua/LuaTween.h"
#include "engine/lua/LuaValue.h"
#include "engine/ui/RectTransform.h"
#include "ui/TweenArtKit.h"
#include "ui/TweenKit.h"
#include "ui/UITweenPlayer.h"
#include "ui/lua/wrap_ui.h"

namespace Qolibs {
namespace {

using engine::LuaComponentRef;
using engine::LuaTween;
using engine::LuaValue;
using engine::Vector2;
using engine::Vector3;
using Handle = std::unique_ptr<LuaTween>;

// Each call makes a new handle object for the script to own, while the tween behind it stays
// shared with whoever else holds the pointer. Moving the pointer in avoids a needless change of
// the reference count.
Handle HandleOf(std::shared_ptr<engine::Tween> tween) { return std::make_unique<LuaTween>(std::move(tween)); }

// Vectors arrive as pointers, so a missing one shows up as null. It is turned into an error here,
// and since arguments are evaluated before the call they belong to, no tween has been started by
// then.
Vector3 V3(const Vector3* v) {
    if (!v) throw std::invalid_argument("a Vector3 expected");
    return *v;
}

// A script callback taking one value; none when the script gave no function.
template <class T>
std::function<void(T)> Step(const LuaValue& call) {
    // A value that is not a function gives an empty std::function, so the tween runs without
    // reporting its steps.
    const auto* fn = std::get_if<engine::LuaFunction>(&call);
    if (!fn) return nullptr;
    // The function is copied because the argument is destroyed when the binding returns, while the
    // tween goes on calling it for the whole duration.
    return [fn = *fn](T value) { fn.Invoke(value); };
}

// Some component wrappers hand back the plain transform even for a rectangle (Engine.Transform),
// so the transform operations go on both classes.
template <class T>
void TransformTweenMethods(engine::LuaClassBuilder<LuaComponentRef<T>>&& builder) {
    using R = LuaComponentRef<T>;
    // The list compiles for both classes because r->get() returns a T pointer, and a rectangle
    // pointer converts to a transform pointer. An operation added here therefore appears on both,
    // so one that needs a rectangle belongs in RectTweenMethods.
    builder
        .Method("DORotateXYZ", [](R* r, float x, float y, float z,
                                  float d) { return HandleOf(TweenArtKit::DORotateXYZ(r->get(), x, y, z, d)); })
        .Method("DOLocalRotateXYZ",
                [](R* r, float x, float y, float z, float d) {
                    return HandleOf(TweenArtKit::DOLocalRotateXYZ(r->get(), x, y, z, d));
                })
        .Method("DOLocalRotateY",
                [](R* r, float y, float d) { return HandleOf(TweenArtKit::DOLocalRotateY(r->get(), y, d)); })
        .Method("DOMoveOffset",
                [](R* r, Vector3* o, float d) { return HandleOf(TweenArtKit::DOMoveOffset(r->get(), V3(o), d)); })
        .Method("DOMoveOffsetX",
                [](R* r, float o, float d) { return HandleOf(TweenArtKit::DOMoveOffsetX(r->get(), o, d)); })
        .Method("DOMoveOffsetY",
                [](R* r, float o, float d) { return HandleOf(TweenArtKit::DOMoveOffsetY(r->get(), o, d)); })
        .Method("DOMoveOffsetZ",
                [](R* r, float o, float d) { return HandleOf(TweenArtKit::DOMoveOffsetZ(r->get(), o, d)); })
        .Method("DOMoveLOffset",
                [](R* r, Vector3* o, float d) { return HandleOf(TweenArtKit::DOMoveLOffset(r->get(), V3(o), d)); })
        .Method("DOMoveLOffsetX",
                [](R* r, float o, float d) { return HandleOf(TweenArtKit::DOMoveLOffsetX(r->get(), o, d)); })
        .Method("DOMoveLOffsetY",
                [](R* r, float o, float d) { return HandleOf(TweenArtKit::DOMoveLOffsetY(r->get(), o, d)); })
        .Method("DOMoveLOffsetZ",
                [](R* r, float o, float d) { return HandleOf(TweenArtKit::DOMoveLOffsetZ(r->get(), o, d)); })
        .Method("DOBezier", [](R* r, Vector3* s, Vector3* c, Vector3* e,
                               float d) { return HandleOf(TweenKit::DOBezier(r->get(), V3(s), V3(c), V3(e), d)); })
        .Method("DOLocalBezier", [](R* r, Vector3* s, Vector3* c, Vector3* e, float d) {
            // The three points are checked separately, so a single nil among them is enough to
            // stop the call.
            return HandleOf(TweenKit::DOLocalBezier(r->get(), V3(s), V3(c), V3(e), d));
        });
}

// Adds the operations that need a rectangle. DOMoveUI, DOWidth and DOHeight are each registered
// twice under one name, and the longer form is told apart by its extra ease number.
void RectTweenMethods() {
    using R = LuaComponentRef<engine::RectTransform>;
    // The bindings below capture this lambda by copy, so they do not depend on a local of this
    // function after it returns.
    const auto ease = [](int number) { return engine::EaseFromNumber(number); };
    engine::LuaRegistry::Instance()
        .Class<R>("Engine.RectTransform")
        .Method("DOMoveUI",
                [](R* r, Vector2* p, float d) {
                    // Vector2 has no helper like V3, so the test stands in both DOMoveUI forms,
                    // and its message names the method.
                    if (!p) throw std::invalid_argument("DOMoveUI: a Vector2 expected");
                    return HandleOf(TweenArtKit::DOMoveUI(r->get(), *p, d));
                })
        .Method("DOMoveUI",
                [ease](R* r, Vector2* p, float d, int e) {
                    if (!p) throw std::invalid_argument("DOMoveUI: a Vector2 expected");
                    // Zero is caught before the conversion and means that the script chose no
                    // ease: 0 passes Ease::Unset, while 6 goes through EaseFromNumber.
                    return HandleOf(TweenArtKit::DOMoveUI(r->get(), *p, d, e == 0 ? engine::Ease::Unset : ease(e)));
                })
        .Method("DOMoveUIX", [](R* r, float x, float d) { return HandleOf(TweenArtKit::DOMoveUIX(r->get(), x, d)); })
        .Method("DOMoveUIY", [](R* r, float y, float d) { return HandleOf(TweenArtKit::DOMoveUIY(r->get(), y, d)); })
        .Method("DOMoveUIOffset", [](R* r, float x, float y,
                                     float d) { return HandleOf(TweenArtKit::DOMoveUIOffset(r->get(), x, y, d)); })
        .Method("DOMoveUIOffsetX",
                [](R* r, float x, float d) { return HandleOf(TweenArtKit::DOMoveUIOffsetX(r->get(), x, d)); })
        .Method("DOMoveUIOffsetY",
                [](R* r, float y, float d) { return HandleOf(TweenArtKit::DOMoveUIOffsetY(r->get(), y, d)); })
        .Method("DOWidth", [](R* r, float w, float d) { return HandleOf(TweenArtKit::DOWidth(r->get(), w, d)); })
        .Method("DOWidth",
                [ease](R* r, float w, float d, int e) {
                    // The rule for zero is the same as in DOMoveUI. The three places should stay
                    // alike, so that one number means the same ease in each method.
                    return HandleOf(TweenArtKit::DOWidth(r->get(), w, d, e == 0 ? engine::Ease::Unset : ease(e)));
                })
        .Method("DOHeight", [](R* r, float h, float d) { return HandleOf(TweenArtKit::DOHeight(r->get(), h, d)); })
        .Method("DOHeight", [ease](R* r, float h, float d, int e) {
            return HandleOf(TweenArtKit::DOHeight(r->get(), h, d, e == 0 ? engine::Ease::Unset : ease(e)));
        });
}

void TweenKitStatics() {
    // These hang on the class and not on an object, so scripts call them without a component.
    engine::LuaRegistry::Instance()
        .Class<TweenKit>("Qolibs.TweenKit")
        .StaticFunction("DOProgressIntVal",
                        [](int s, int e, float d, LuaValue call) {
                            // The step type is given explicitly so that the callback receives
                            // whole numbers here and fractions in the float version below.
                            return HandleOf(TweenKit::DOProgressIntVal(s, e, d, Step<int>(call)));
                        })
        .StaticFunction("DOProgressFloatVal",
                        [](float s, float e, float d, LuaValue call) {
                            return HandleOf(TweenKit::DOProgressFloatVal(s, e, d, Step<float>(call)));
                        })
        .StaticFunction("GetBezierPoint",
                        [](Vector3* s, Vector3* c, Vector3* e, float t) {
                            // This returns a computed point at once and starts no tween. The
                            // result is a new vector that the script owns.
                            return std::make_unique<Vector3>(TweenKit::GetBezierPoint(V3(s), V3(c), V3(e), t));
                        })
        .StaticFunction("RandomCPoint", [](Vector3* s, Vector3* e) {
            return std::make_unique<Vector3>(TweenKit::RandomCPoint(V3(s), V3(e)));
        });
}

}  // namespace

void RegisterTweenUiLua() {
    const engine::LuaModuleScope scope("qo_ui");
    engine::LuaRegistry::Instance().OnDemand([] {
        // The wrapper type and the script name have to describe the same class, since the methods
        // unwrap the reference by that type.
        TransformTweenMethods(
            engine::LuaRegistry::Instance().Class<LuaComponentRef<engine::Transform>>("Engine.Transform"));
        TransformTweenMethods(
            engine::LuaRegistry::Instance().Class<LuaComponentRef<engine::RectTransform>>("Engine.RectTransform"));
        // This reopens Engine.RectTransform by name and adds to what the pass above put there.
        RectTweenMethods();
        TweenKitStatics();
    });
}

}  // namespace Qolibs
