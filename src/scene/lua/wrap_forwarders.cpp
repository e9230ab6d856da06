// The pointer, contact, physics-step and life-cycle forwarders and the turntable for the scripts.
// Components are held weakly; a 2D collision reaches the script as a record of weak references,
// so a script that keeps it past a destroy reads the gone parts as nil.
#include "scene/lua/wrap_forwarders.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/lua/LuaComponentClass.h"
#include "engine/lua/LuaComponentRef.h"
#include "engine/lua/LuaComponentTypes.h"
#include "engine/lua/LuaCopyArg.h"
#include "engine/lua/LuaGameObject.h"
#include "engine/lua/LuaRegistry.h"
#include "engine/lua/LuaTable.h"
#include "engine/lua/LuaValue.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/runtime/AnimationCurve.h"
#include "engine/ui/RectTransform.h"
#include "engine/lua/LuaCurve.h"
#include "scene/lua/LuaSceneArgs.h"
#include "scene/physics/ColliderCall.h"
#include "scene/physics/GoMouseEvent.h"
#include "scene/physics/LifeCycleCompoment.h"
#include "scene/physics/LifeCyclelManager.h"
#include "scene/physics/PhysicsCollision2D.h"
#include "scene/physics/PhysicsFrame.h"
#include "scene/physics/PhysicsTrigger2D.h"
#include "scene/physics/RaycastMouseEvent.h"
#include "scene/view/RecruitDrag.h"

namespace Qolibs {

// What a 2D collision callback hands the script.
struct Collision2DRecord {
    // Each part is tracked on its own, so one can be gone while the others still resolve. Holding
    // a record keeps none of them alive.
    engine::Weak<engine::Collider2D> collider;
    engine::Weak<engine::Collider2D> otherCollider;
    engine::Weak<engine::Rigidbody2D> rigidbody;
    engine::Weak<engine::Rigidbody2D> otherRigidbody;
    engine::Weak<engine::GameObject> gameObject;
};

namespace {

template <class T>
using Ref = engine::LuaComponentRef<T>;
using engine::LuaFoundComponent;
using engine::LuaTable;

// Box and circle are separate script classes, so the run-time type decides which one the script
// sees. There are only two outcomes: whatever is not a box is labelled CircleCollider2D, and a
// further collider kind would need its own branch. Null gives an empty result with no type.
LuaFoundComponent Found2D(engine::Collider2D* collider) {
    if (collider == nullptr) return {};
    const char* type = dynamic_cast<engine::BoxCollider2D*>(collider) ? "BoxCollider2D" : "CircleCollider2D";
    return {engine::LuaComponentTypes::Find(type), collider};
}

// Tests for the more specific type first, so that a script holding a UI object's transform gets
// the RectTransform class with its extra members. A plain Transform fails the cast and takes the
// general name.
LuaFoundComponent FoundTransform(engine::Transform* transform) {
    if (transform == nullptr) return {};
    const char* type = dynamic_cast<engine::RectTransform*>(transform) ? "RectTransform" : "Transform";
    return {engine::LuaComponentTypes::Find(type), transform};
}

// A script callback of a signature the components' own callbacks do not carry as such.
template <class Sig>
using Script = std::function<Sig>;

// The record's accessors take it as const and there are no setters, so scripts can only read it.
// Each read resolves the weak reference anew, and a part that was there on one read can be nil on
// the next.
void Register2DValues() {
    using C = Collision2DRecord;
    engine::LuaRegistry::Instance()
        .Class<C>("Engine.Collision2D")
        .Property("collider", [](const C* c) { return Found2D(c->collider.get()); })
        .Property("otherCollider", [](const C* c) { return Found2D(c->otherCollider.get()); })
        .Property("rigidbody",
                  [](const C* c) {
                      return LuaFoundComponent{engine::LuaComponentTypes::Find("Rigidbody2D"), c->rigidbody.get()};
                  })
        .Property("otherRigidbody",
                  [](const C* c) {
                      return LuaFoundComponent{engine::LuaComponentTypes::Find("Rigidbody2D"),
                                               c->otherRigidbody.get()};
                  })
        .Property("gameObject",
                  [](const C* c) -> std::unique_ptr<engine::LuaGameObject> {
                      // Tested before wrapping, so that a destroyed object reads as nil and not as
                      // a wrapper around null.
                      if (c->gameObject.get() == nullptr) return nullptr;
                      return std::make_unique<engine::LuaGameObject>(c->gameObject.get());
                  })
        .Property("transform", [](const C* c) {
            // The transform is not stored in the record but taken from the game object on each
            // read, so it becomes nil together with the object.
            engine::GameObject* object = c->gameObject.get();
            return FoundTransform(object != nullptr ? &object->transform() : nullptr);
        });
    using BoxR = Ref<engine::BoxCollider2D>;
    // The first name is the script class, the second the short type name. The second must stay
    // equal to the text used in Found2D, which looks the class up by it.
    engine::LuaComponentClass<engine::BoxCollider2D>("Engine.BoxCollider2D", "BoxCollider2D")
        .Property(
            "isTrigger", [](BoxR* r) { return r->get()->isTrigger(); },
            [](BoxR* r, bool on) { r->get()->SetIsTrigger(on); });
    using CircleR = Ref<engine::CircleCollider2D>;
    engine::LuaComponentClass<engine::CircleCollider2D>("Engine.CircleCollider2D", "CircleCollider2D")
        .Property(
            "isTrigger", [](CircleR* r) { return r->get()->isTrigger(); },
            [](CircleR* r, bool on) { r->get()->SetIsTrigger(on); });
}

void RegisterGoMouseEvent() {
    using R = Ref<GoMouseEvent>;
    using Call = GoMouseEvent::TableCall;
    // The four Mouse members are bound as ordinary methods, so a script can trigger them itself.
    // IsPointerOverObject is registered both as a method and as a static function; both call the
    // same static member, and the method ignores its object.
    engine::LuaComponentClass<GoMouseEvent>("Qolibs.GoMouseEvent", "GoMouseEvent")
        .Method("SetCallFun",
                [](R* r, LuaTable table, Call click, Call down, Call up, Call exit) {
                    // The order is click, down, up, exit. The callbacks have one common type, so
                    // swapping two of them would still compile and would only show as the wrong
                    // handler being run.
                    r->get()->SetCallFun(std::move(table), std::move(click), std::move(down), std::move(up),
                                         std::move(exit));
                })
        .Method("MouseUpAsButton", [](R* r) { r->get()->MouseUpAsButton(); })
        .Method("MouseDown", [](R* r) { r->get()->MouseDown(); })
        .Method("MouseUp", [](R* r) { r->get()->MouseUp(); })
        .Method("MouseExit", [](R* r) { r->get()->MouseExit(); })
        .Method("IsPointerOverObject",
                [](R*, scene_args::Value<engine::Vector2> at) { return GoMouseEvent::IsPointerOverObject(*at); })
        .StaticFunction("IsPointerOverObject",
                        [](scene_args::Value<engine::Vector2> at) { return GoMouseEvent::IsPointerOverObject(*at); });

    using M = Ref<RaycastMouseEvent>;
    // Only camera can be assigned, and it goes through SetCamera, with nil passed on as null. The
    // two mouse-event properties are read-only views of what the component currently tracks.
    engine::LuaComponentClass<RaycastMouseEvent>("Qolibs.RaycastMouseEvent", "RaycastMouseEvent")
        .Property(
            "camera",
            [](M* r) {
                return LuaFoundComponent{engine::LuaComponentTypes::Find("Camera"), r->get()->currentCamera()};
            },
            [](M* r, Ref<engine::Camera>* camera) { r->get()->SetCamera(camera != nullptr ? camera->get() : nullptr); })
        .Property("curMouseEvent",
                  [](M* r) {
                      return LuaFoundComponent{engine::LuaComponentTypes::Find("GoMouseEvent"), r->get()->current()};
                  })
        .Property("clickMouseEvent", [](M* r) {
            return LuaFoundComponent{engine::LuaComponentTypes::Find("GoMouseEvent"), r->get()->pressed()};
        });
}

void RegisterContactForwarders() {
    using C2 = Ref<PhysicsCollision2D>;
    using CollisionScript = Script<void(LuaTable, engine::LuaCopyArg<Collision2DRecord>)>;
    // Adapts a script function to the component's native callback type, turning the engine's
    // collision into a record the script may keep.
    const auto wrap = [](CollisionScript script) -> PhysicsCollision2D::CollisionCall {
        // An unset script function must stay an unset callback. Wrapped in the lambda below it
        // would look set to the component, and calling it would throw std::bad_function_call.
        if (!script) return {};
        return [script](const LuaTable& table, const engine::Collision2D& c) {
            // Builds a new record for each contact from the parts of c. The engine's collision is
            // only borrowed for the length of this call, so its address must not be stored.
            script(table, {Collision2DRecord{c.collider, c.otherCollider, c.rigidbody, c.otherRigidbody, c.gameObject}});
        };
    };
    engine::LuaComponentClass<PhysicsCollision2D>("Qolibs.PhysicsCollision2D", "PhysicsCollision2D")
        .Method("SetCollisionCallFun",
                [wrap](C2* r, LuaTable table, CollisionScript enter, CollisionScript stay, CollisionScript exit) {
                    // The adapter is captured by copy because this lambda runs long after the
                    // register function has returned. Each of the three phases is wrapped
                    // separately, so a script can supply enter and leave stay and exit unset.
                    r->get()->SetCollisionCallFun(std::move(table), wrap(enter), wrap(stay), wrap(exit));
                });

    using T2 = Ref<PhysicsTrigger2D>;
    using TriggerScript = Script<void(LuaTable, LuaFoundComponent)>;
    // Follows the same rule for an unset function as the collision adapter above, but the script
    // gets the other collider itself and not a record.
    const auto wrapTrigger = [](TriggerScript script) -> PhysicsTrigger2D::TriggerCall {
        if (!script) return {};
        // The collider's script class is chosen at the moment of the call, so one callback can
        // receive a box on one trigger and a circle on the next.
        return [script](const LuaTable& table, engine::Collider2D* other) { script(table, Found2D(other)); };
    };
    engine::LuaComponentClass<PhysicsTrigger2D>("Qolibs.PhysicsTrigger2D", "PhysicsTrigger2D")
        .Method("SetCollisionCallFun", [wrapTrigger](T2* r, LuaTable table, TriggerScript enter, TriggerScript stay,
                                                     TriggerScript exit) {
            r->get()->SetCollisionCallFun(std::move(table), wrapTrigger(enter), wrapTrigger(stay), wrapTrigger(exit));
        });

    using F = Ref<PhysicsFrame>;
    // Takes the component's own callback type directly, with no adapter, unlike the two classes
    // above.
    engine::LuaComponentClass<PhysicsFrame>("Qolibs.PhysicsFrame", "PhysicsFrame")
        .Method("SetUpdateCall", [](F* r, LuaTable table, PhysicsFrame::StepCall call) {
            r->get()->SetUpdateCall(std::move(table), std::move(call));
        });
}

void RegisterLifeCycle() {
    using L = LifeCyclelManager;
    // The manager is bound as a plain object and not as a weak component. Instance takes the
    // address of the reference that L::Instance() returns, so it does not give nil.
    engine::LuaRegistry::Instance()
        .Class<L>("Qolibs.LifeCyclelManager")
        .StaticProperty("Instance", [] { return &L::Instance(); })
        .Method("AddRegister",
                [](L* m, std::optional<std::string> name, LifeCycleVo::Call call, LuaTable obj) {
                    // A nil name is registered as the empty text. RemoveRegister and CheckTrigger
                    // map nil in the same way, so an entry added with nil can be addressed with
                    // nil or with "". Change the three together, or such entries could no longer
                    // be reached by nil.
                    m->AddRegister(name.value_or(""), std::move(call), std::move(obj));
                })
        .Method("RemoveRegister", [](L* m, std::optional<std::string> name) { m->RemoveRegister(name.value_or("")); })
        .Method("CheckTrigger", [](L* m, std::optional<std::string> name, std::string lifeCycleName) {
            m->CheckTrigger(name.value_or(""), lifeCycleName);
        });
    // Scripts can build one of these from a name, a function and a table. The name and the table
    // can be read back; the function has no property here.
    engine::LuaRegistry::Instance()
        .Class<LifeCycleVo>("Qolibs.LifeCycleVo")
        .Constructor<std::string, LifeCycleVo::Call, LuaTable>()
        .Property("SourceName", [](const LifeCycleVo* v) { return v->SourceName; })
        .Property("CallObj", [](const LifeCycleVo* v) { return v->CallObj; });
    // Registered without the "Qolibs." prefix its neighbours carry, and with no members added
    // beyond what the component class supplies.
    engine::LuaComponentClass<LifeCycleCompoment>("LifeCycleCompoment", "LifeCycleCompoment");
}

void RegisterColliderCall() {
    using R = Ref<ColliderCall>;
    using Call = ColliderCall::TagCall;
    auto b = engine::LuaComponentClass<ColliderCall>("Qolibs.ColliderCall", "ColliderCall");
    // Adds one callback property per member. The builder is captured by reference and is used only
    // while this function runs; the member pointer is captured by value, because the accessors
    // live on after it.
    const auto field = [&b](const char* name, Call ColliderCall::*member) {
        // A callback reads as true or false, telling whether it is set; the function itself is not
        // handed back. Assigning replaces the former one, so a member holds one callback at a
        // time.
        b.Property(name, [member](R* r) { return static_cast<bool>(r->get()->*member); },
                   [member](R* r, Call call) { r->get()->*member = std::move(call); });
    };
    field("onTriggerEnterCall", &ColliderCall::onTriggerEnterCall);
    field("onTriggerStayCall", &ColliderCall::onTriggerStayCall);
    field("onTriggerExitCall", &ColliderCall::onTriggerExitCall);
    field("onCollisionEnterCall", &ColliderCall::onCollisionEnterCall);
    field("onCollisionStayCall", &ColliderCall::onCollisionStayCall);
    field("onCollisionExitCall", &ColliderCall::onCollisionExitCall);
    // SelfColliderTag takes nil as the empty text, so the native string always gets a value.
    // IsTrigger is for writing only: its getter ignores the object and returns an empty value,
    // which a script must not take for false.
    b.Property(
         "SelfColliderTag", [](R* r) { return r->get()->SelfColliderTag; },
         [](R* r, std::optional<std::string> tag) { r->get()->SelfColliderTag = tag.value_or(""); })
        .Property(
            "ColliderTagID", [](R* r) { return r->get()->ColliderTagID; },
            [](R* r, int id) { r->get()->ColliderTagID = id; })
        .Property(
            "IsTrigger", [](R*) { return engine::LuaValue{}; }, [](R* r, bool on) { r->get()->SetIsTrigger(on); })
        .Method("OpenColliderCheck", [](R* r) { r->get()->OpenColliderCheck(); })
        .Method("InitCapsuleCollider",
                [](R* r, float radius, float height, scene_args::Value<engine::Vector3> center) {
                    // The vector arrives in an argument wrapper, and the star takes the engine
                    // value out of it. InitBoxCollider does the same after its three separate
                    // sizes.
                    r->get()->InitCapsuleCollider(radius, height, *center);
                })
        .Method("InitBoxCollider",
                [](R* r, float x, float y, float z, scene_args::Value<engine::Vector3> center) {
                    r->get()->InitBoxCollider(x, y, z, *center);
                })
        .Method("InitSelfCollider", [](R* r) { r->get()->InitSelfCollider(); })
        .Method("InitSectorCollider", [](R* r, float radius, float angle, float height, int segments) {
            r->get()->InitSectorCollider(radius, angle, height, segments);
        })
        .Method("AddColliderTags", [](R* r, std::vector<std::string> tags) { r->get()->AddColliderTags(tags); });
}

void RegisterRecruitDrag() {
    using R = Ref<RecruitDrag>;
    // Kept as a named builder because the properties are added in several steps, some of them
    // through the local helpers further down.
    auto b = engine::LuaComponentClass<RecruitDrag>("RecruitDrag", "RecruitDrag");
    // CanDrag and the three event properties can be assigned, but their getters return an empty
    // value, so a script that needs the state has to remember what it set. DragEvent's function
    // receives an integer; the other two take no arguments.
    b.Property(
         "CanDrag", [](R*) { return engine::LuaValue{}; }, [](R* r, bool on) { r->get()->SetCanDrag(on); })
        .Property(
            "ResetEvent", [](R*) { return engine::LuaValue{}; },
            [](R* r, std::function<void()> call) { r->get()->m_ResetEvent = std::move(call); })
        .Property(
            "StartEvent", [](R*) { return engine::LuaValue{}; },
            [](R* r, std::function<void()> call) { r->get()->m_StartEvent = std::move(call); })
        .Property(
            "DragEvent", [](R*) { return engine::LuaValue{}; },
            [](R* r, std::function<void(int)> call) { r->get()->m_DragEvent = std::move(call); })
        .Method("SetRaycastCamera", [](R* r, Ref<engine::Camera>* camera) {
            // A nil camera is passed on as null, not skipped, so the component sees the change.
            r->get()->SetRaycastCamera(camera != nullptr ? camera->get() : nullptr);
        });
    const auto transformField = [&b](const char* name, engine::Weak<engine::Transform> RecruitDrag::*member) {
        b.Property(
            name, [member](R* r) { return FoundTransform((r->get()->*member).get()); },
            [member](R* r, scene_args::HeldComponent t) {
                // The argument may be any component, and the cast sorts out what fits. A
                // RectTransform passes as a Transform, while a component of another kind, or none,
                // gives null and so clears the field.
                r->get()->*member = dynamic_cast<engine::Transform*>(t.ptr);
            });
    };
    transformField("m_RotateTran", &RecruitDrag::m_RotateTran);
    transformField("m_DragTran", &RecruitDrag::m_DragTran);
    b.Property(
         "m_RatcastCamera",
         [](R* r) {
             return LuaFoundComponent{engine::LuaComponentTypes::Find("Camera"), r->get()->m_RatcastCamera.get()};
         },
         [](R* r, Ref<engine::Camera>* camera) {
             // Writes through SetRaycastCamera and not into the field that the getter reads. The
             // property and the method of that name therefore take the same path, and anything the
             // setter does happens for both.
             r->get()->SetRaycastCamera(camera != nullptr ? camera->get() : nullptr);
         })
        .Property(
            "m_ResertSpeedCurve",
            [](R* r) -> std::optional<engine::lua_curve::CurveKeys> {
                const auto& curve = r->get()->m_ResertSpeedCurve;
                // An unset curve reads as nil, which keeps it apart from a curve that is set but
                // has no keys.
                if (!curve) return std::nullopt;
                // Scripts get the curve as a list of keys and not as the live object. Editing the
                // list has no effect on the component until it is assigned back.
                return engine::lua_curve::KeysOf(*curve);
            },
            [](R* r, std::optional<engine::lua_curve::CurveKeys> keys) {
                // Rebuilds a whole curve from the keys, and nil removes the curve. The explicit
                // std::optional around the first branch gives the conditional one common type,
                // since a bare curve and std::nullopt have none.
                r->get()->m_ResertSpeedCurve = keys ? std::optional(engine::lua_curve::CurveOf(*keys)) : std::nullopt;
            });
    // The getter returns a separate copy. Changing that copy leaves the component's vector as it
    // was; to move it, a script assigns a complete vector to the property.
    const auto vectorField = [&b](const char* name, engine::Vector3 RecruitDrag::*member) {
        b.Property(
            name, [member](R* r) { return std::make_unique<engine::Vector3>(r->get()->*member); },
            [member](R* r, scene_args::Value<engine::Vector3> v) { r->get()->*member = *v; });
    };
    vectorField("startPos", &RecruitDrag::startPos);
    vectorField("mousePosition", &RecruitDrag::mousePosition);
    // One helper for plain members of differing types. The member expression is an lvalue, so
    // decltype yields a reference, for example float& for a float member; stripping it gives the
    // value type that the setter takes.
    const auto field = [&b](const char* name, auto RecruitDrag::*member) {
        using V = std::remove_reference_t<decltype(std::declval<RecruitDrag&>().*member)>;
        b.Property(
            name, [member](R* r) { return r->get()->*member; }, [member](R* r, V v) { r->get()->*member = v; });
    };
    // These seven are written directly into the component with no range check and no notification,
    // so a script that sets dragState or an angle changes the drag in progress as the component
    // next reads it.
    field("m_DragCallbackAngle", &RecruitDrag::m_DragCallbackAngle);
    field("startAngle", &RecruitDrag::startAngle);
    field("endAngle", &RecruitDrag::endAngle);
    field("dragDir", &RecruitDrag::dragDir);
    field("resetTime", &RecruitDrag::resetTime);
    field("dragState", &RecruitDrag::dragState);
    field("canCallDragEvent", &RecruitDrag::canCallDragEvent);
}

}  // namespace

// The component classes are registered together on demand. Their lookups by name, such as
// "GoMouseEvent" or "BoxCollider2D", happen when a property is read or a callback runs, not during
// registration, so the functions do not depend on each other's order for them.
void RegisterForwardersLua() {
    const engine::LuaModuleScope scope("qo_scene");
    engine::LuaRegistry::Instance().OnDemand([] {
        Register2DValues();
        RegisterGoMouseEvent();
        RegisterContactForwarders();
        RegisterLifeCycle();
        RegisterColliderCall();
        RegisterRecruitDrag();
    });
}

}  // namespace Qolibs
