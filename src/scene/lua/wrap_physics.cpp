// Qolibs.PhysicsInputUtil for the scripts, with the values and components its members take and
// give: hit records are copies Lua owns; colliders, controllers and bodies are held weakly. A
// missing camera, transform or component raises a Lua error naming the member. Navigation
// coordinates are integers: the binding refuses a fraction, as for every integer argument.
#include "scene/lua/wrap_physics.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/lua/LuaComponentClass.h"
#include "engine/lua/LuaComponentRef.h"
#include "engine/lua/LuaComponentTypes.h"
#include "engine/lua/LuaCopyArg.h"
#include "engine/lua/LuaGameObject.h"
#include "engine/lua/LuaRegistry.h"
#include "engine/lua/wrap_engine.h"
#include "engine/math/lua/LuaMathValue.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "scene/lua/LuaSceneArgs.h"
#include "scene/physics/PhysicsInputUtil.h"

namespace Qolibs {
namespace {

using engine::LuaComponentRef;
using engine::LuaCopy;
using engine::LuaFoundComponent;
using engine::Vector2;
using engine::Vector3;
using P = PhysicsInputUtil;
using Hit = engine::RaycastHit;
using HitCopies = std::vector<engine::LuaCopyArg<Hit>>;

// The live component behind a wrapper, or a Lua error naming the member.
template <class T>
T& Live(LuaComponentRef<T>* ref, const char* member) {
    // A missing wrapper and a wrapper whose component was destroyed are treated alike. For
    // PauseAudio both give "PhysicsInputUtil.PauseAudio: missing argument", so the message alone
    // does not tell which case occurred.
    T* component = ref != nullptr ? ref->get() : nullptr;
    if (component == nullptr) throw std::invalid_argument(std::string("PhysicsInputUtil.") + member + ": missing argument");
    return *component;
}

// The counterpart of Live for plain values such as vectors. The result refers to the caller's
// value and is not a copy, so it is meant to be used within the call.
template <class V>
const V& Need(const V* value, const char* member) {
    if (value == nullptr) throw std::invalid_argument(std::string("PhysicsInputUtil.") + member + ": missing argument");
    return *value;
}

// The registered type name of a collider, for handing it to Lua as its own class.
const char* ColliderType(engine::Collider* collider) {
    // The returned names are lookup keys and must equal the type names that RegisterComponents
    // passes to ColliderClass.
    if (dynamic_cast<engine::BoxCollider*>(collider)) return "BoxCollider";
    if (dynamic_cast<engine::SphereCollider*>(collider)) return "SphereCollider";
    if (dynamic_cast<engine::CapsuleCollider*>(collider)) return "CapsuleCollider";
    if (dynamic_cast<engine::MeshCollider*>(collider)) return "MeshCollider";
    // Whatever matched none of the tests is taken to be a character controller. A new collider
    // class needs its own test above this line, or Lua would receive it under the wrong type.
    return "CharacterController";
}

// Null has to be caught before ColliderType runs: every dynamic_cast on null gives null, so a hit
// without a collider would otherwise be labelled CharacterController.
LuaFoundComponent FoundCollider(engine::Collider* collider) {
    if (collider == nullptr) return {};
    return {engine::LuaComponentTypes::Find(ColliderType(collider)), collider};
}

// A transform that is really a RectTransform is handed over under that type name, so the script
// gets the more specific class although the hit only stores a Transform pointer.
LuaFoundComponent FoundTransform(engine::Transform* transform) {
    if (transform == nullptr) return {};
    const char* type = dynamic_cast<engine::RectTransform*>(transform) ? "RectTransform" : "Transform";
    return {engine::LuaComponentTypes::Find(type), transform};
}

// Keeps the order of the hits and gives an empty array for no hits. The copies let a script hold
// on to the array after the C++ vector is gone.
HitCopies Copies(const std::vector<Hit>& hits) {
    HitCopies copies;
    copies.reserve(hits.size());
    for (const Hit& hit : hits) copies.push_back({hit});
    return copies;
}

void RegisterHitValues(engine::LuaRegistry& registry) {
    registry.Class<Hit>("Engine.RaycastHit")
        .Property("point", [](const Hit* h) { return LuaCopy(h->point); })
        .Property("normal", [](const Hit* h) { return LuaCopy(h->normal); })
        .Property("distance", [](const Hit* h) { return h->distance; })
        .Property("collider", [](const Hit* h) { return FoundCollider(h->collider()); })
        .Property("transform", [](const Hit* h) { return FoundTransform(h->transform()); })
        .Property("rigidbody", [](const Hit* h) {
            return LuaFoundComponent{engine::LuaComponentTypes::Find("Rigidbody"), h->rigidbody()};
        });
    using UI = engine::RaycastResult;
    // Results of UI raycasts are a separate type from physics hits: they carry a game object, a
    // depth and a screen position, but no collider or normal.
    registry.Class<UI>("Engine.RaycastResult")
        .Property("gameObject",
                  [](const UI* r) -> std::unique_ptr<engine::LuaGameObject> {
                      // The object can be destroyed while a script still keeps the result, so it
                      // is looked up on each read and gives null when it is gone. The lambda
                      // spells out its return type because nullptr and make_unique would otherwise
                      // deduce different types.
                      if (r->gameObject.get() == nullptr) return nullptr;
                      return std::make_unique<engine::LuaGameObject>(r->gameObject.get());
                  })
        .Property("distance", [](const UI* r) { return r->distance; })
        .Property("depth", [](const UI* r) { return r->depth; })
        .Property("screenPosition", [](const UI* r) { return LuaCopy(r->screenPosition); });
}

// A component class with its object and enabled flag, addable and found by its type name.
template <class T>
engine::LuaClassBuilder<LuaComponentRef<T>> ComponentClass(const char* typeName) {
    // One name serves two purposes. "BoxCollider" becomes the script class Engine.BoxCollider and,
    // without the prefix, the component type name that LuaComponentTypes::Find is asked for.
    return engine::LuaComponentClass<T>(std::string("Engine.") + typeName, typeName);
}

// Adds the two switches common to all colliders and returns the builder, so the caller can go on
// with the members of its own shape.
template <class T>
engine::LuaClassBuilder<LuaComponentRef<T>> ColliderClass(const char* typeName) {
    using R = LuaComponentRef<T>;
    auto builder = ComponentClass<T>(typeName);
    builder
        .Property(
            "enabled", [](R* r) { return r->get()->enabled(); }, [](R* r, bool on) { r->get()->SetEnabled(on); })
        .Property(
            "isTrigger", [](R* r) { return r->get()->isTrigger(); },
            [](R* r, bool on) { r->get()->SetIsTrigger(on); });
    return builder;
}

// For colliders that have both a centre and a radius: sphere, capsule and character controller. T
// must offer center, SetCenter, radius and SetRadius. The members are added to the caller's
// builder in place.
template <class T>
void CentredRadius(engine::LuaClassBuilder<LuaComponentRef<T>>& builder) {
    using R = LuaComponentRef<T>;
    // Reading center gives a copy, so changing one coordinate of it has no effect on the collider.
    // A script has to change the vector and then assign the whole of it back.
    builder
        .Property(
            "center", [](R* r) { return LuaCopy(r->get()->center()); },
            [](R* r, const Vector3* c) { r->get()->SetCenter(engine::LuaRequired(c, "center")); })
        .Property(
            "radius", [](R* r) { return r->get()->radius(); }, [](R* r, float v) { r->get()->SetRadius(v); });
}

// Each class sits in its own block so that the alias R can stand for a different component type
// every time. The type names are the ones that ColliderType and FoundCollider rely on, so rename
// them together.
void RegisterComponents() {
    using engine::BoxCollider;
    using engine::CapsuleCollider;
    using engine::CharacterController;
    using engine::SphereCollider;
    {
        using R = LuaComponentRef<BoxCollider>;
        // The box declares center itself because it has a size and no radius, which rules out
        // CentredRadius.
        ColliderClass<BoxCollider>("BoxCollider")
            .Property(
                "center", [](R* r) { return LuaCopy(r->get()->center()); },
                [](R* r, const Vector3* c) { r->get()->SetCenter(engine::LuaRequired(c, "center")); })
            .Property(
                "size", [](R* r) { return LuaCopy(r->get()->size()); },
                [](R* r, const Vector3* s) { r->get()->SetSize(engine::LuaRequired(s, "size")); });
    }
    {
        // The builder needs a name here: CentredRadius takes a non-const reference, which a
        // temporary cannot bind to.
        auto sphere = ColliderClass<SphereCollider>("SphereCollider");
        CentredRadius(sphere);
    }
    {
        using R = LuaComponentRef<CapsuleCollider>;
        // Height and direction come on top of the shared centre and radius. The direction is a
        // plain integer that goes to SetDirection exactly as the script gave it.
        auto capsule = ColliderClass<CapsuleCollider>("CapsuleCollider");
        CentredRadius(capsule);
        capsule
            .Property(
                "height", [](R* r) { return r->get()->height(); }, [](R* r, float v) { r->get()->SetHeight(v); })
            .Property(
                "direction", [](R* r) { return r->get()->direction(); },
                [](R* r, int v) { r->get()->SetDirection(v); });
    }
    {
        using R = LuaComponentRef<engine::MeshCollider>;
        // Convex is the only member of its own; enabled and isTrigger come from ColliderClass.
        ColliderClass<engine::MeshCollider>("MeshCollider")
            .Property(
                "convex", [](R* r) { return r->get()->convex(); }, [](R* r, bool on) { r->get()->SetConvex(on); });
    }
    {
        using R = LuaComponentRef<CharacterController>;
        // Height, slope limit and step offset are read-only properties here, while centre and
        // radius can be written. Scripts set the first three through
        // PhysicsInputUtil.InitCharacterController, which takes all five values at once.
        auto controller = ColliderClass<CharacterController>("CharacterController");
        CentredRadius(controller);
        controller.Property("height", [](R* r) { return r->get()->height(); })
            .Property("slopeLimit", [](R* r) { return r->get()->slopeLimit(); })
            .Property("stepOffset", [](R* r) { return r->get()->stepOffset(); })
            .Property("isGrounded", [](R* r) { return r->get()->isGrounded(); });
    }
    {
        using R = LuaComponentRef<engine::Rigidbody>;
        // Bodies are built with ComponentClass and not ColliderClass, so they do not get the
        // enabled and isTrigger properties of the colliders.
        ComponentClass<engine::Rigidbody>("Rigidbody")
            .Property(
                "useGravity", [](R* r) { return r->get()->useGravity(); },
                [](R* r, bool on) { r->get()->SetUseGravity(on); })
            .Property(
                "drag", [](R* r) { return r->get()->drag(); }, [](R* r, float v) { r->get()->SetDrag(v); })
            .Property(
                "isKinematic", [](R* r) { return r->get()->isKinematic(); },
                [](R* r, bool on) { r->get()->SetIsKinematic(on); })
            .Property(
                "constraints", [](R* r) { return r->get()->constraints(); },
                [](R* r, int v) { r->get()->SetConstraints(v); });
    }
    // No members are added, but the class still has to be registered: the 2D velocity and force
    // functions below take a wrapper of this type as their first argument.
    ComponentClass<engine::Rigidbody2D>("Rigidbody2D");
}

// Casts that give one hit return a single copy, and those that give several return an array built
// by Copies. Missing vectors and cameras are rejected before the cast runs.
void RegisterCasts(engine::LuaClassBuilder<P>& util) {
    using engine::Camera;
    using CameraRef = LuaComponentRef<Camera>;
    // Two overloads share this name and differ in the vector after the camera. The shorter one
    // leaves the choice of the point to PhysicsInputUtil.
    util.StaticFunction("RaycastByUICamera",
                        [](CameraRef* camera, std::string layer, float len) {
                            return LuaCopy(P::RaycastByUICamera(Live(camera, "RaycastByUICamera"), layer, len));
                        })
        .StaticFunction("RaycastByUICamera",
                        [](CameraRef* camera, const Vector3* at, std::string layer, float len) {
                            // The same member name serves every check in the call. C++ does not
                            // fix the order in which arguments are evaluated, but with both
                            // missing the message is the same either way.
                            const char* m = "RaycastByUICamera";
                            return LuaCopy(P::RaycastByUICamera(Live(camera, m), Need(at, m), layer, len));
                        })
        .StaticFunction("RaycastByPoint",
                        [](const Vector3* origin, const Vector3* dir, std::string layer, float len) {
                            // The direction is passed on exactly as given; the binding does not
                            // normalise it. The layer is required here, unlike in the capsule cast
                            // and the single sphere cast.
                            return LuaCopy(P::RaycastByPoint(Need(origin, "RaycastByPoint"),
                                                             Need(dir, "RaycastByPoint"), layer, len));
                        })
        .StaticFunction("RaycastAllByPoint",
                        [](const Vector3* origin, const Vector3* dir, std::string layer, float len) {
                            // Takes the same arguments as RaycastByPoint but returns an array, so
                            // a script loops over the result and does not test a single hit.
                            return Copies(P::RaycastAllByPoint(Need(origin, "RaycastAllByPoint"),
                                                               Need(dir, "RaycastAllByPoint"), layer, len));
                        })
        .StaticFunction("PhysicsCapsuleCast",
                        [](const Vector3* p1, const Vector3* p2, float radius, const Vector3* dir, float maxDistance,
                           std::optional<std::string> layer) {
                            // The layer may be left out, in which case an empty name is passed on,
                            // so the C++ function receives a string in both cases.
                            const char* m = "PhysicsCapsuleCast";
                            return LuaCopy(P::PhysicsCapsuleCast(Need(p1, m), Need(p2, m), radius, Need(dir, m),
                                                                 maxDistance, layer.value_or("")));
                        })
        .StaticFunction("RaycastSphereCast",
                        [](const Vector3* pos, float radius, const Vector3* dir, float distance,
                           std::optional<std::string> layer) {
                            // The layer is optional in the same way as for PhysicsCapsuleCast.
                            const char* m = "RaycastSphereCast";
                            return LuaCopy(
                                P::RaycastSphereCast(Need(pos, m), radius, Need(dir, m), distance, layer.value_or("")));
                        })
        .StaticFunction("RaycastSphereCastAll",
                        [](const Vector3* pos, float radius, const Vector3* dir, float distance, std::string layer1,
                           std::string layer2) {
                            // Unlike the single sphere cast, this one needs two layer names, and
                            // neither may be omitted.
                            const char* m = "RaycastSphereCastAll";
                            return Copies(
                                P::RaycastSphereCastAll(Need(pos, m), radius, Need(dir, m), distance, layer1, layer2));
                        })
        .StaticFunction("GetRaycastUIResults", [](const Vector2* at) {
            // Each result is copied so that the script owns its array. The copied game object
            // reference is still checked on each read, so an old entry can lose its object but
            // keeps its distance, depth and position.
            std::vector<engine::LuaCopyArg<engine::RaycastResult>> copies;
            for (auto& result : P::GetRaycastUIResults(Need(at, "GetRaycastUIResults"))) copies.push_back({result});
            return copies;
        });
}

// Functions whose arguments need no unwrapping are bound by address and take their Lua signature
// from C++. Adding an overload to one of them would make its address ambiguous and call for a
// lambda here. The lambdas below exist to resolve handles and reject null.
void RegisterInput(engine::LuaClassBuilder<P>& util) {
    using AudioRef = LuaComponentRef<engine::AudioSource>;
    util.StaticFunction("GetMouseButtonDown", &P::GetMouseButtonDown)
        .StaticFunction("GetMouseButton", &P::GetMouseButton)
        .StaticFunction("GetMousePosX", &P::GetMousePosX)
        .StaticFunction("GetMousePosY", &P::GetMousePosY)
        .StaticFunction("HasTouchScreen", &P::HasTouchScreen)
        .StaticFunction("SetGyro", &P::SetGyro)
        .StaticFunction("GetGyroAttrbute", &P::GetGyroAttrbute)
        .StaticFunction("SetGyroUpdate", &P::SetGyroUpdate)
        .StaticFunction("GetGyroRotationRateUnbiased", &P::GetGyroRotationRateUnbiased)
        .StaticFunction("Quaternion_Slerp",
                        [](scene_args::LiveTransform tran, const engine::Quaternion* target, float time) {
                            // The transform arrives already resolved by its argument type, so only
                            // the target needs a null check. The resulting quaternion goes back to
                            // the script as a copy.
                            return LuaCopy(P::Quaternion_Slerp(*tran, Need(target, "Quaternion_Slerp"), time));
                        })
        .StaticFunction("PauseAudio", [](AudioRef* source) { P::PauseAudio(Live(source, "PauseAudio")); })
        .StaticFunction("UnPauseAudio", [](AudioRef* source) { P::UnPauseAudio(Live(source, "UnPauseAudio")); });
}

// Most of these functions configure or move a component that already exists, and they raise an
// error when its handle is empty. AddCapsuleColliderInfo takes a game object instead, and
// IgnoreLayerCollision2D takes only layer names and a flag.
void RegisterSetUp(engine::LuaClassBuilder<P>& util) {
    using CC = LuaComponentRef<engine::CharacterController>;
    using Body2D = LuaComponentRef<engine::Rigidbody2D>;
    util.StaticFunction("AddCapsuleColliderInfo",
                        [](scene_args::LiveObject go, float radius, float height, float x, float y, float z) {
                            // The position comes as three numbers and not as a vector, so there is
                            // no null value to check. The sphere and box functions below do the
                            // same.
                            P::AddCapsuleColliderInfo(*go, radius, height, x, y, z);
                        })
        .StaticFunction("InitCharacterController",
                        [](CC* cc, float slope, float step, float radius, float height, const Vector3* center) {
                            // Slope, step, radius and height are four floats in a row, so
                            // exchanging two of them still compiles. Keep this order equal to that
                            // of the C++ function.
                            const char* m = "InitCharacterController";
                            P::InitCharacterController(Live(cc, m), slope, step, radius, height, Need(center, m));
                        })
        .StaticFunction("CharacterControllerMove",
                        [](CC* cc, const Vector3* move) {
                            // The vector is handed on unscaled; any frame time has to be accounted
                            // for before or after this binding.
                            const char* m = "CharacterControllerMove";
                            P::CharacterControllerMove(Live(cc, m), Need(move, m));
                        })
        .StaticFunction("CharacterControllerSimpleMove",
                        [](CC* cc, const Vector3* move) {
                            const char* m = "CharacterControllerSimpleMove";
                            P::CharacterControllerSimpleMove(Live(cc, m), Need(move, m));
                        })
        .StaticFunction("InitCapsuleCollider",
                        [](LuaComponentRef<engine::CapsuleCollider>* capsule, float radius, float height, int direction,
                           const Vector3* center) {
                            // Here the radius comes before the height and the integer direction
                            // comes third. Numbers convert silently between int and float, so a
                            // mistake in the order would not be reported.
                            const char* m = "InitCapsuleCollider";
                            P::InitCapsuleCollider(Live(capsule, m), radius, height, direction, Need(center, m));
                        })
        .StaticFunction("InitSphereCollider",
                        [](LuaComponentRef<engine::SphereCollider>* sphere, float radius, float x, float y, float z) {
                            // The radius comes first, followed by the three coordinates in x, y, z
                            // order.
                            P::InitSphereCollider(Live(sphere, "InitSphereCollider"), radius, x, y, z);
                        })
        .StaticFunction("InitBoxCollider",
                        [](LuaComponentRef<engine::BoxCollider>* box, float sx, float sy, float sz, float x, float y,
                           float z) { P::InitBoxCollider(Live(box, "InitBoxCollider"), sx, sy, sz, x, y, z); })
        .StaticFunction("InitRigidbody",
                        [](LuaComponentRef<engine::Rigidbody>* body, bool useGravity, bool freezeY, float drag) {
                            // Two booleans stand side by side, gravity first and freezeY second.
                            // Swapping them would compile and change the behaviour of the body.
                            P::InitRigidbody(Live(body, "InitRigidbody"), useGravity, freezeY, drag);
                        })
        .StaticFunction("IgnoreLayerCollision2D",
                        [](std::string layer1, std::string layer2, bool val) {
                            // Works on a pair of layers and not on a component, so there is no
                            // handle to resolve and nothing here can raise the missing argument
                            // error.
                            P::IgnoreLayerCollision2D(layer1, layer2, val);
                        })
        .StaticFunction("SetRigidbody2DVelocity",
                        [](Body2D* body, const Vector2* v) {
                            // The body and the vector are both checked before the call, so a
                            // missing vector leaves the velocity untouched.
                            const char* m = "SetRigidbody2DVelocity";
                            P::SetRigidbody2DVelocity(Live(body, m), Need(v, m));
                        })
        .StaticFunction("GetRigidbody2DVelocity",
                        [](Body2D* body) { return LuaCopy(P::GetRigidbody2DVelocity(Live(body, "GetRigidbody2DVelocity"))); })
        .StaticFunction("Rigidbody2DAddForce", [](Body2D* body, const Vector2* v) {
            const char* m = "Rigidbody2DAddForce";
            P::Rigidbody2DAddForce(Live(body, m), Need(v, m));
        });
}

// Coordinates go in as six separate integers followed by the area mask, all of the same type, so
// their order is the only thing that tells them apart. The results are new objects owned by Lua.
void RegisterNavigation(engine::LuaClassBuilder<P>& util) {
    using Path = scene_args::Value<engine::NavMeshPath>;
    util.StaticFunction("GetNavMeshHit",
                        [](int sx, int sy, int sz, int ex, int ey, int ez, int areaMask) {
                            // The hit is returned by value and moved to the heap, because Lua
                            // takes ownership through the unique_ptr.
                            return std::make_unique<engine::NavMeshHit>(P::GetNavMeshHit(sx, sy, sz, ex, ey, ez, areaMask));
                        })
        .StaticFunction("GetNavMeshPath",
                        [](int sx, int sy, int sz, int ex, int ey, int ez, int areaMask) {
                            // The script owns this path and can pass it back later, for example to
                            // NavMeshPathToString, which takes the same type.
                            return std::make_unique<engine::NavMeshPath>(P::GetNavMeshPath(sx, sy, sz, ex, ey, ez, areaMask));
                        })
        .StaticFunction("GetAreaMask", [](std::optional<std::string> areaName) { return P::GetAreaMask(areaName.value_or("")); })
        .StaticFunction("NavMeshPathToString", [](Path path, int decimalPlaces) { return P::NavMeshPathToString(*path, decimalPlaces); })
        .StaticFunction("GetNavMeshRandomPoint", [](scene_args::Value<engine::Vector3> center, float range, float minRange) {
            // The larger limit comes before the smaller one: a script call with center, 10, 2
            // means a range of 10 and a minRange of 2. The returned point is a new vector, so the
            // centre passed in is not reused for the result.
            return std::make_unique<engine::Vector3>(P::GetNavMeshRandomPoint(*center, range, minRange));
        });
}

}  // namespace

// Follows the same pattern as RegisterPathLua: the work is handed to the registry as a callback
// without captures, under the qo_scene module scope.
void RegisterPhysicsLua() {
    const engine::LuaModuleScope scope("qo_scene");
    engine::LuaRegistry::Instance().OnDemand([] {
        engine::LuaRegistry& registry = engine::LuaRegistry::Instance();
        // The hit values, navigation types and components that PhysicsInputUtil takes or returns
        // are registered in the same callback, ahead of the class that uses them.
        RegisterHitValues(registry);
        engine::RegisterEngineNavLua();
        RegisterComponents();
        // One builder is passed by reference through the four functions below, so all their
        // members end up on the same script class. A name may appear twice only with a different
        // parameter list, as RaycastByUICamera does.
        auto util = registry.Class<P>("Qolibs.PhysicsInputUtil");
        RegisterCasts(util);
        RegisterInput(util);
        RegisterSetUp(util);
        RegisterNavigation(util);
    });
}

}  // namespace Qolibs
