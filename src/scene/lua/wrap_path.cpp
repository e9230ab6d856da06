// PathLibTools for the scripts. Points travel as arrays of Engine.Vector3 copies; a path manager
// argument may be a wrapper of either manager class.
#include <limits>
#include <memory>
#include <random>
#include <stdexcept>
#include <vector>

#include "engine/assets/ComponentFactory.h"
#include "engine/lua/LuaComponentClass.h"
#include "engine/lua/LuaComponentTypes.h"
#include "engine/lua/LuaCopyArg.h"
#include "engine/lua/LuaGameObject.h"
#include "engine/lua/LuaRegistry.h"
#include "engine/lua/LuaCurve.h"
#include "scene/lua/LuaSceneArgs.h"
#include "scene/lua/wrap_path.h"
#include "scene/path/BezierPathManager.h"
#include "scene/path/DrawPathManager.h"
#include "scene/path/EnumLabelAttribute.h"
#include "scene/path/GizmosTools.h"
#include "scene/path/LengthTools.h"
#include "scene/path/PathManager.h"
#include "scene/path/PathMoveComponent.h"

namespace PathLibTools {
namespace {

using engine::Vector3;
// A script holds a component through a Ref and not through a raw pointer: get() gives null once
// the component is gone, and Live turns that into a Lua error. The two point aliases differ by
// direction: Points is the form handed to Lua and PointArgs is the form received from it.
template <class T>
using Ref = engine::LuaComponentRef<T>;
using Points = std::vector<engine::LuaCopyArg<Vector3>>;
using PointArgs = std::vector<Qolibs::scene_args::Value<Vector3>>;

// Order and count are kept, and an empty list gives an empty array. Because every element is a
// copy, a script that edits a returned point changes nothing in the component or path it came
// from.
Points Out(const std::vector<Vector3>& points) {
    Points out;
    out.reserve(points.size());
    for (const Vector3& point : points) out.push_back({point});
    return out;
}

// The counterpart of Out for arguments. It unwraps each element in order, so the C++ functions
// work on plain vectors that live only for the call.
std::vector<Vector3> In(const PointArgs& points) {
    std::vector<Vector3> in;
    in.reserve(points.size());
    for (const auto& point : points) in.push_back(*point);
    return in;
}

// A null transform gives a null type together with a null pointer, so callers such as GetPoint can
// pass on a lookup that found nothing without a check of their own.
engine::LuaFoundComponent Found(engine::Transform* transform) {
    return {transform ? engine::LuaComponentTypes::Find("Transform") : nullptr, transform};
}

// The wrapper class follows the dynamic type. A Bezier manager that C++ holds as a PathManager
// pointer therefore reaches the script with PathPoints, PathDetail and the other Bezier members.
// The two names must stay equal to the type names given to LuaComponentClass in RegisterManagers.
engine::LuaFoundComponent Found(PathManager* manager) {
    if (manager == nullptr) return {};
    const char* type = dynamic_cast<BezierPathManager*>(manager) ? "BezierPathManager" : "PathManager";
    return {engine::LuaComponentTypes::Find(type), manager};
}

// A holder with a null pointer passes through as null, so SetPathManager and the PathManager
// setter can be given no manager at all. A component that is not a path manager is an error
// instead, which keeps a wrong argument from quietly clearing the path.
PathManager* ManagerOf(const Qolibs::scene_args::HeldComponent& held) {
    if (held.ptr == nullptr) return nullptr;
    auto* manager = dynamic_cast<PathManager*>(held.ptr);
    if (manager == nullptr) throw std::invalid_argument("PathLibTools: a path manager expected");
    return manager;
}

// The handle is resolved again on every call, since the component may have been destroyed between
// two script calls. Use the returned pointer within the current call and do not store it. The
// wrapper r itself must not be null.
template <class T>
T* Live(const Ref<T>* r) {
    T* component = r->get();
    if (component == nullptr) throw std::runtime_error("PathLibTools: the component was destroyed");
    return component;
}

// Members shared by both manager classes. It is a template because every lambda takes the exact
// Ref type of its builder, so the Bezier wrapper needs its own instantiation of each one.
template <class T>
void ManagerMembers(engine::LuaClassBuilder<Ref<T>>& b) {
    using R = Ref<T>;
    // Alive asks the handle directly and does not use Live, because it has to answer for a
    // destroyed component where the others throw. Repeated names are overloads that stand in for
    // default arguments: GetPathPoints() means GetPathPoints(false), Create() passes a null
    // parent, and CreateChild(list) passes false for makeChildren.
    b.Alive([](const R* r) { return r->IsAlive(); })
        .Method("GetPathPoints", [](R* r) { return Out(Live(r)->GetPathPoints(false)); })
        .Method("GetPathPoints", [](R* r, bool useInLocal) { return Out(Live(r)->GetPathPoints(useInLocal)); })
        .Method("GetPointCount", [](R* r) { return Live(r)->GetPointCount(); })
        .Method("GetPointIndex", [](R* r, int point) { return Live(r)->GetPointIndex(point); })
        .Method("GetPoint", [](R* r, int index) { return Found(Live(r)->GetPoint(index)); })
        .Method("RepCanvasPoints", [](R* r, PointArgs points) { return Out(Live(r)->RepCanvasPoints(In(points))); })
        .Method("Create", [](R* r) { Live(r)->Create(nullptr); })
        .Method("Create", [](R* r, Qolibs::scene_args::LiveTransform parent) { Live(r)->Create(parent.ptr); })
        .Method("CreateChild",
                [](R* r, std::vector<Qolibs::scene_args::LiveTransform> transforms) {
                    // The manager takes raw transform pointers, so the wrappers are unpacked
                    // first, in the order the script gave them.
                    std::vector<engine::Transform*> points;
                    for (const auto& t : transforms) points.push_back(t.ptr);
                    Live(r)->CreateChild(points, false);
                })
        .Method("CreateChild", [](R* r, std::vector<Qolibs::scene_args::LiveTransform> transforms, bool makeChildren) {
            std::vector<engine::Transform*> points;
            for (const auto& t : transforms) points.push_back(t.ptr);
            Live(r)->CreateChild(points, makeChildren);
        });
}

// Both manager classes get the same base members, then the Bezier class gets its extras on top. A
// member added to ManagerMembers appears on both, while one added to the bezier chain appears
// there only.
void RegisterManagers() {
    auto& registry = engine::LuaRegistry::Instance();
    // The numbers are written out by hand and are not taken from the C++ enumerators, so a change
    // to the values of PathModifierOption has to be repeated here.
    registry.Enum<PathModifierOption>("PathLibTools.PathModifierOption",
                                      {{"SelectModifier", 0}, {"PlaceToGround", 1}, {"InvertDirection", 2},
                                       {"RotatePointToPath", 3}, {"ReNamePoint", 4}, {"UpdateFormChilren", 5}, {"ToInt", 6}});
    auto path = engine::LuaComponentClass<PathManager>("PathLibTools.PathManager", "PathManager");
    ManagerMembers(path);

    using B = Ref<BezierPathManager>;
    auto bezier = engine::LuaComponentClass<BezierPathManager>("PathLibTools.BezierPathManager", "BezierPathManager");
    ManagerMembers(bezier);
    // PathPoints has no setter. SegmentDetail is read and written as a whole: changing an element
    // of the returned array leaves the component as it was until the script assigns the array
    // back.
    bezier
        .Method("GetTransforms",
                [](B* r) {
                    // A null transform still gets an entry, so positions in the result match
                    // positions in the component's own list.
                    std::vector<engine::LuaFoundComponent> found;
                    for (engine::Transform* t : Live(r)->GetTransforms()) found.push_back(Found(t));
                    return found;
                })
        .Property("PathPoints", [](B* r) { return Out(Live(r)->PathPoints); })
        .Property(
            "PathDetail", [](B* r) { return Live(r)->PathDetail; }, [](B* r, float v) { Live(r)->PathDetail = v; })
        .Property(
            "CustomDetail", [](B* r) { return Live(r)->CustomDetail; }, [](B* r, bool v) { Live(r)->CustomDetail = v; })
        .Property(
            "SegmentDetail", [](B* r) { return Live(r)->SegmentDetail; },
            [](B* r, std::vector<float> v) { Live(r)->SegmentDetail = std::move(v); });

    // This is a plain class with static functions and no instance members. GetPath goes through
    // Found, so the script receives the manager under its real class, or the empty pair when the
    // lookup gives null.
    registry.Class<DrawPathManager>("PathLibTools.DrawPathManager")
        .StaticFunction("AddPath", [](Qolibs::scene_args::LiveObject path) { DrawPathManager::AddPath(*path); })
        .StaticFunction("GetPath", [](const std::string& key) { return Found(DrawPathManager::GetPath(key)); });
    // Templates place the registry's component; scripts only reach its static members.
    engine::ComponentFactory::Instance().Register<DrawPathManager>("DrawPathManager");
}

// The component's random generator, alive while the component is.
struct MoveRandom {
    // Held weakly because a script may keep this object longer than the component it came from.
    engine::Weak<PathMoveComponent> move;
    // This resolves the component for each draw and returns its own generator by reference. Draws
    // made by a script therefore advance the same sequence that the component's rand field holds.
    std::mt19937& rand() const {
        PathMoveComponent* component = move.get();
        if (component == nullptr) throw std::runtime_error("PathLibTools: the component was destroyed");
        return component->rand;
    }
    // [min, max), as the platform's generator draws; min when the range is empty.
    int Next(int min, int max) const {
        // The distribution requires its lower bound not to exceed its upper one, so an empty or
        // reversed range must return before it is built. Next(5, 5) gives 5, Next(0, -2) gives 0,
        // and neither advances the generator.
        if (max <= min) return min;
        // Both ends of the distribution are inclusive, so max - 1 keeps max out: Next(3, 7) gives
        // 3, 4, 5 or 6. The subtraction cannot overflow, because max is greater than min here.
        return std::uniform_int_distribution<int>(min, max - 1)(rand());
    }
};

void RegisterMove() {
    auto& registry = engine::LuaRegistry::Instance();
    // As with PathModifierOption, these values are literals to be kept in step with the C++
    // enumerations.
    registry.Enum<LoopType>("PathLibTools.LoopType",
                            {{"Once", 0}, {"Loop", 1}, {"PingPong", 2}, {"Yoyo", 3}, {"Random", 4}, {"Custom", 5}});
    registry.Enum<MovingType>("PathLibTools.MovingType", {{"Time", 0}, {"Speed", 1}});
    using M = Ref<PathMoveComponent>;
    // The builder stays in a named variable because the field macro further down adds more
    // properties to it.
    auto b = engine::LuaComponentClass<PathMoveComponent>("PathLibTools.PathMoveComponent", "PathMoveComponent");
    // Pause() is Pause(0). EndCall and ToPointCall read back as a boolean that tells whether a
    // callback is set, so a script cannot fetch the function again. Assigning EndCall or
    // PathManager writes the component's member directly, while SetEndCall and SetPathManager go
    // through its methods.
    b.Method("StartMove", [](M* r) { Live(r)->StartMove(); })
        .Method("Pause", [](M* r) { Live(r)->Pause(0); })
        .Method("Pause", [](M* r, float secs) { Live(r)->Pause(secs); })
        .Method("Resume", [](M* r) { Live(r)->Resume(); })
        .Method("Stop", [](M* r) { Live(r)->Stop(); })
        .Method("ResetToStart", [](M* r) { Live(r)->ResetToStart(); })
        .Method("Reverse", [](M* r) { Live(r)->Reverse(); })
        .Method("SetScale", [](M* r, float scale) { Live(r)->SetScale(scale); })
        .Method("SetPathManager",
                [](M* r, Qolibs::scene_args::HeldComponent m) { Live(r)->SetPathManager(ManagerOf(m)); })
        .Method("SetEndCall", [](M* r, std::function<void()> call) { Live(r)->SetEndCall(std::move(call)); })
        .Property(
            "EndCall", [](M* r) { return Live(r)->EndCall != nullptr; },
            [](M* r, std::function<void()> call) { Live(r)->EndCall = std::move(call); })
        .Property(
            "ToPointCall", [](M* r) { return Live(r)->ToPointCall != nullptr; },
            [](M* r, std::function<void()> call) { Live(r)->ToPointCall = std::move(call); })
        .Property(
            "PathManager", [](M* r) { return Found(Live(r)->PathManager.get()); },
            [](M* r, Qolibs::scene_args::HeldComponent m) { Live(r)->PathManager = ManagerOf(m); })
        .Property("Points", [](M* r) { return Out(Live(r)->Points); })
        .Property("pos", [](M* r) { return Out(Live(r)->pos); })
        .Property("randArray", [](M* r) { return Live(r)->randArray; })
        .Property("originSpeed", [](M* r) { return Live(r)->originSpeed; })
        // Whether a path tween runs; the tween itself stays with the component.
        .Property("Tween", [](M* r) { return Live(r)->Tween != nullptr; })
        .Property(
            "AnimCurve", [](M* r) { return engine::lua_curve::KeysOf(Live(r)->AnimCurve); },
            [](M* r, engine::lua_curve::CurveKeys keys) { Live(r)->AnimCurve = engine::lua_curve::CurveOf(keys); })
        // The component's own events: listeners added here are the ones the way points raise.
        .Property("Events",
                  [](M* r) {
                      // The script gets pointers to the component's events and not copies. The
                      // reference in the loop matters: with a plain auto, each pointer would name
                      // the loop's temporary copy.
                      std::vector<engine::UIEvent<>*> events;
                      for (auto& event : Live(r)->Events) events.push_back(&event);
                      return events;
                  })
        .Property("rand", [](M* r) { return std::make_unique<MoveRandom>(MoveRandom{Live(r)}); });
    // Next() draws from 0 up to one below the largest int, and Next(max) starts at 0 and gives 0
    // when max is zero or negative. NextDouble includes 0 and excludes 1.
    registry.Class<MoveRandom>("PathLibTools.PathMoveComponent.Random")
        .Method("Next", [](MoveRandom* g) { return g->Next(0, std::numeric_limits<int>::max()); })
        .Method("Next", [](MoveRandom* g, int max) { return g->Next(0, max); })
        .Method("Next", [](MoveRandom* g, int min, int max) { return g->Next(min, max); })
        .Method("NextDouble",
                [](MoveRandom* g) { return std::uniform_real_distribution<double>(0.0, 1.0)(g->rand()); });
// Exposes one field under its C++ name. The second argument is the type Lua sees, with a cast in
// each direction, so enumeration fields cross as integers: writing 2 to LoopType stores the value
// listed above as PingPong. The cast does no range check, and the write goes to the field without
// calling a method.
#define QO_PATH_FIELD(name, type)                                                                   \
    b.Property(                                                                                     \
        #name, [](M* r) { return static_cast<type>(Live(r)->name); },                               \
        [](M* r, type v) { Live(r)->name = static_cast<decltype(PathMoveComponent::name)>(v); })
    QO_PATH_FIELD(CloseLoop, bool);
    QO_PATH_FIELD(CurrentPoint, int);
    QO_PATH_FIELD(EaseType, int);
    QO_PATH_FIELD(Local, bool);
    QO_PATH_FIELD(LockPosition, int);
    QO_PATH_FIELD(LockRotation, int);
    QO_PATH_FIELD(LookHead, float);
    QO_PATH_FIELD(LoopType, int);
    QO_PATH_FIELD(MoveToPath, bool);
    QO_PATH_FIELD(OnStart, bool);
    QO_PATH_FIELD(PathMode, int);
    QO_PATH_FIELD(PathType, int);
    QO_PATH_FIELD(Reversing, bool);
    QO_PATH_FIELD(Speed, float);
    QO_PATH_FIELD(StartPoint, int);
    QO_PATH_FIELD(MovingType, int);
    QO_PATH_FIELD(UsePathInSelf, bool);
#undef QO_PATH_FIELD
}

// The two tool classes only offer static functions. EnumLabelAttribute is the one a script can
// construct, from a label alone or from a label and a list of integers, and it has no setters, so
// both values are fixed at construction.
void RegisterTools() {
    auto& registry = engine::LuaRegistry::Instance();
    registry.Class<GizmosTools>("PathLibTools.GizmosTools")
        .StaticFunction("DrawStraight", [](PointArgs points) { GizmosTools::DrawStraight(In(points)); })
        .StaticFunction("DrawCurved", [](PointArgs points) { GizmosTools::DrawCurved(In(points)); })
        .StaticFunction("SubdivisionCurved", [](PointArgs points) { return Out(GizmosTools::SubdivisionCurved(In(points))); });
    registry.Class<LengthTools>("PathLibTools.LengthTools").StaticFunction("GetPathLength", [](PointArgs points) {
        return LengthTools::GetPathLength(In(points));
    });
    using E = EnumLabelAttribute;
    registry.Class<E>("PathLibTools.EnumLabelAttribute")
        .Constructor<std::string>()
        .Constructor<std::string, std::vector<int>>()
        .Property("label", [](E* e) { return e->label; })
        .Property("order", [](E* e) { return e->order; });
}

}  // namespace

// The scope names the module for the registration made here and ends when the function returns.
// The callback captures nothing, so it does not depend on this call's locals whenever the registry
// runs it.
void RegisterPathLua() {
    const engine::LuaModuleScope scope("qo_scene");
    engine::LuaRegistry::Instance().OnDemand([] {
        RegisterManagers();
        RegisterMove();
        RegisterTools();
    });
}

}  // namespace PathLibTools
