// Qolibs.TransQuick and Qolibs.MathUtil for the scripts. Overloads of one count are told apart
// by the kinds of their arguments (a transform, a vector, a quaternion or a number).
#include <memory>

#include "engine/lua/LuaRegistry.h"
#include "engine/lua/wrap_engine.h"
#include "engine/input/lua/wrap_input.h"
#include "scene/MathUtil.h"
#include "scene/TransQuick.h"
#include "scene/lua/LuaSceneArgs.h"
#include "scene/lua/wrap_transquick.h"

namespace Qolibs {
namespace {

using engine::Vector3;
using scene_args::LiveObject;
using scene_args::LiveRect;
using scene_args::LiveTransform;
using T = LiveTransform;
using Q = TransQuick;
using V3 = scene_args::Value<Vector3>;
using Rot = scene_args::Value<engine::Quaternion>;
using TouchArg = scene_args::Value<engine::Touch>;

// Hands the script a heap copy that it owns. Changing a component of a returned vector therefore
// never reaches the TransQuick object; for Ve3Velocity the whole vector has to be assigned back.
std::unique_ptr<Vector3> Out(const Vector3& v) { return std::make_unique<Vector3>(v); }

// Adds to the builder passed in, which the other group functions extend as well. Pos shows how
// overloads are picked: four arguments mean a transform and three numbers, while with two the
// second decides between a transform and a vector. PosOffsetX01 has two forms of three arguments,
// so (t, s, 2) takes the transform form and (t, 5, 2) the one with tox 5 and step 2.
void WorldPositions(engine::LuaClassBuilder<Q>& b) {
    // Wrappers are dereferenced before the call, so TransQuick works on the engine object itself
    // and not on the script's handle. Arguments keep the script's order; with two transforms, a
    // swapped pair matches the same overload and raises no mismatch.
    b.Method("SyncTrans", [](Q* q, T c, T s) { q->SyncTrans(*c, *s); })
        .Method("Pos", [](Q* q, T t, float x, float y, float z) { q->Pos(*t, x, y, z); })
        .Method("Pos", [](Q* q, T c, T s) { q->Pos(*c, *s); })
        .Method("Pos", [](Q* q, T c, V3 p) { q->Pos(*c, *p); })
        .Method("Pos_Lerp", [](Q* q, T t, float x, float y, float z, float s) { q->Pos_Lerp(*t, x, y, z, s); })
        .Method("PosX", [](Q* q, T t, float v) { q->PosX(*t, v); })
        .Method("PosY", [](Q* q, T t, float v) { q->PosY(*t, v); })
        .Method("PosZ", [](Q* q, T t, float v) { q->PosZ(*t, v); })
        .Method("GetTranPosition_Y", [](Q* q, T t) { return q->GetTranPosition_Y(*t); })
        .Method("GetTranPosition_X", [](Q* q, T t) { return q->GetTranPosition_X(*t); })
        .Method("GetTranPosition_Z", [](Q* q, T t) { return q->GetTranPosition_Z(*t); })
        .Method("GetTouchPosition_Y", [](Q* q, TouchArg touch) { return q->GetTouchPosition_Y(*touch); })
        .Method("GetTouchPosition_X", [](Q* q, TouchArg touch) { return q->GetTouchPosition_X(*touch); })
        .Method("PosAdd", [](Q* q, T t, float speed) { q->PosAdd(*t, speed); })
        .Method("PosXY", [](Q* q, T t, float x, float y) { q->PosXY(*t, x, y); })
        .Method("PosZero", [](Q* q, T t) { q->PosZero(*t); })
        .Method("PosScale", [](Q* q, T t) { q->PosScale(*t); })
        .Method("PosOffset", [](Q* q, T t, float x, float y, float z) { q->PosOffset(*t, x, y, z); })
        .Method("PosOffset01", [](Q* q, T c, T s, float x, float y, float z) { q->PosOffset01(*c, *s, x, y, z); })
        .Method("PosOffsetY", [](Q* q, T t, float v) { q->PosOffsetY(*t, v); })
        .Method("PosOffsetX", [](Q* q, T t, float v) { q->PosOffsetX(*t, v); })
        .Method("PosOffsetZ", [](Q* q, T t, float v) { q->PosOffsetZ(*t, v); })
        .Method("PosOffsetY01", [](Q* q, T t, T s, float v) { q->PosOffsetY01(*t, *s, v); })
        .Method("PosOffsetX01", [](Q* q, T t, T s, float v) { q->PosOffsetX01(*t, *s, v); })
        .Method("PosOffsetX01", [](Q* q, T t, float tox, float step) { q->PosOffsetX01(*t, tox, step); })
        .Method("PosOffsetZ01", [](Q* q, T t, T s, float v) { q->PosOffsetZ01(*t, *s, v); })
        .Method("PosOffsetXY", [](Q* q, T t, float x, float y) { q->PosOffsetXY(*t, x, y); })
        .Method("PosOffsetXZ", [](Q* q, T t, float x, float z) { q->PosOffsetXZ(*t, x, z); })
        .Method("PosOffsetXZ01", [](Q* q, T t, float x, float z, float s) { q->PosOffsetXZ01(*t, x, z, s); })
        .Method("PosOffsetForward", [](Q* q, T t, T s, float offset) { q->PosOffsetForward(*t, *s, offset); });
}

// Same pattern as the world group, but each binding here returns nothing: there are no local
// counterparts to getters such as GetTranPosition_X.
void LocalPositions(engine::LuaClassBuilder<Q>& b) {
    // The two-argument forms of LPos differ only in the second argument, a transform here and a
    // vector in the next. Three numbers after the transform select the last form, so LPos(t, 1, 2,
    // 3) needs no vector object.
    b.Method("LPos", [](Q* q, T a, T c) { q->LPos(*a, *c); })
        .Method("LPos", [](Q* q, T a, V3 p) { q->LPos(*a, *p); })
        .Method("LPos", [](Q* q, T t, float x, float y, float z) { q->LPos(*t, x, y, z); })
        .Method("LPosX", [](Q* q, T t, float v) { q->LPosX(*t, v); })
        .Method("LPosY", [](Q* q, T t, float v) { q->LPosY(*t, v); })
        .Method("LPosZ", [](Q* q, T t, float v) { q->LPosZ(*t, v); })
        .Method("LPosXY", [](Q* q, T t, float x, float y) { q->LPosXY(*t, x, y); })
        .Method("LPosZero", [](Q* q, T t) { q->LPosZero(*t); })
        .Method("LPosScale", [](Q* q, T t) { q->LPosScale(*t); })
        .Method("LPosOffset", [](Q* q, T t, float x, float y, float z) { q->LPosOffset(*t, x, y, z); })
        .Method("LPosOffsetX", [](Q* q, T t, float v) { q->LPosOffsetX(*t, v); })
        .Method("LPosOffsetY", [](Q* q, T t, float v) { q->LPosOffsetY(*t, v); })
        .Method("LPosOffsetZ", [](Q* q, T t, float v) { q->LPosOffsetZ(*t, v); })
        .Method("LPosOffsetXY", [](Q* q, T t, float x, float y) { q->LPosOffsetXY(*t, x, y); });
}

// The bindings of this group return their result straight to the script. PosDist has three forms
// of two arguments: two vectors, two transforms, or a transform and then a vector. There is no
// form with the vector first, so a script that has one of each must pass the transform first.
void Distances(engine::LuaClassBuilder<Q>& b) {
    // The one form that needs no transform at all. LPosDist has no such counterpart and expects a
    // transform as its first argument.
    b.Method("PosDist", [](Q* q, V3 a, V3 c) { return q->PosDist(*a, *c); })
        .Method("PosDist", [](Q* q, T a, T c) { return q->PosDist(*a, *c); })
        .Method("PosDist", [](Q* q, T t, V3 p) { return q->PosDist(*t, *p); })
        .Method("PosDist", [](Q* q, T t, float x, float y, float z) { return q->PosDist(*t, x, y, z); })
        .Method("LPosDist", [](Q* q, T c, T s) { return q->LPosDist(*c, *s); })
        .Method("LPosDist", [](Q* q, T c, V3 p) { return q->LPosDist(*c, *p); })
        .Method("LPosDistZero", [](Q* q, T c) { return q->LPosDistZero(*c); });
}

// SetLRotation with two arguments depends on the kind of the second: a Vector3 goes to the Euler
// form, a Quaternion to the rotation form. SetRotation has no such forms and takes either three
// numbers or a second transform, so a script holding a quaternion can use it only with
// SetLRotation.
void RotationsAndScales(engine::LuaClassBuilder<Q>& b) {
    // The target is accepted as three numbers only; a script that holds a vector has to pass its
    // components one by one.
    b.Method("LookAt", [](Q* q, T t, float x, float y, float z) { q->LookAt(*t, x, y, z); })
        .Method("SetRotation", [](Q* q, T t, float x, float y, float z) { q->SetRotation(*t, x, y, z); })
        .Method("SetRotation", [](Q* q, T s, T d) { q->SetRotation(*s, *d); })
        .Method("GetRotationX", [](Q* q, T t) { return q->GetRotationX(*t); })
        .Method("GetRotationY", [](Q* q, T t) { return q->GetRotationY(*t); })
        .Method("GetRotationZ", [](Q* q, T t) { return q->GetRotationZ(*t); })
        .Method("SetLRotation", [](Q* q, T t, float x, float y, float z) { q->SetLRotation(*t, x, y, z); })
        .Method("SetLRotation", [](Q* q, T t, V3 euler) { q->SetLRotation(*t, *euler); })
        .Method("SetLRotation", [](Q* q, T t, Rot rotation) { q->SetLRotation(*t, *rotation); })
        .Method("Rotate", [](Q* q, T t, float x, float y, float z) { q->Rotate(*t, x, y, z); })
        .Method("Scale", [](Q* q, T t, float x, float y, float z) { q->Scale(*t, x, y, z); })
        .Method("Scale0", [](Q* q, T t, float v) { q->Scale0(*t, v); })
        .Method("ScaleX", [](Q* q, T t, float v) { q->ScaleX(*t, v); })
        .Method("ScaleY", [](Q* q, T t, float v) { q->ScaleY(*t, v); })
        .Method("ScaleZ", [](Q* q, T t, float v) { q->ScaleZ(*t, v); });
}

// These bindings take a LiveRect, so they are for rectangle transforms and not for any transform.
// RTransCenterV3 is the only one that returns something, and it returns a copy.
void Rectangles(engine::LuaClassBuilder<Q>& b) {
    using R = LiveRect;
    // In Anchor and Offset the second number is called b2 only to keep it apart from the builder
    // b; the four numbers are passed on in the order given.
    b.Method("Pivot", [](Q* q, R r, float x, float y) { q->Pivot(*r, x, y); })
        .Method("Anchor", [](Q* q, R r, float a, float b2, float c, float d) { q->Anchor(*r, a, b2, c, d); })
        .Method("Offset", [](Q* q, R r, float a, float b2, float c, float d) { q->Offset(*r, a, b2, c, d); })
        .Method("SizeDelta", [](Q* q, R r, float w, float h) { q->SizeDelta(*r, w, h); })
        .Method("SizeDelta01", [](Q* q, R r, float w) { q->SizeDelta01(*r, w); })
        .Method("SizeDelta02", [](Q* q, R r, float h) { q->SizeDelta02(*r, h); })
        .Method("UIPos", [](Q* q, R r, float x, float y) { q->UIPos(*r, x, y); })
        .Method("UIPosX", [](Q* q, R r, float v) { q->UIPosX(*r, v); })
        .Method("UIPosY", [](Q* q, R r, float v) { q->UIPosY(*r, v); })
        .Method("RTransCenterV3", [](Q* q, R r) { return Out(q->RTransCenterV3(*r)); });
}

// Names are not overloaded in this group; the suffix tells which target is expected.
// MoveTowardsPosZero takes none, MoveTowardsPos01 a vector and MoveTowardsPos02 a transform, each
// with the number d last. The local position and Lrotation calls follow the same scheme, but
// MoveTowardsrotation takes its target as three numbers and has no 01 form.
void Movements(engine::LuaClassBuilder<Q>& b) {
    // The child comes first and the parent second. SetParentOrg01 keeps that order but takes a
    // game object as the child.
    b.Method("SetParentOrg", [](Q* q, T t, T parent) { q->SetParentOrg(*t, *parent); })
        .Method("SetParentOrg01", [](Q* q, LiveObject go, T parent) { q->SetParentOrg01(*go, *parent); })
        .Method("CenterPos01", [](Q* q, T a, T c) { return Out(q->CenterPos01(*a, *c)); })
        .Method("DisplacementOffset", [](Q* q, T t, V3 p, float s) { return q->DisplacementOffset(*t, *p, s); })
        .Method("MoveTowardsPosZero", [](Q* q, T t, float d) { q->MoveTowardsPosZero(*t, d); })
        .Method("MoveTowardsPos01", [](Q* q, T t, V3 p, float d) { q->MoveTowardsPos01(*t, *p, d); })
        .Method("MoveTowardsPos02", [](Q* q, T t, T g, float d) { q->MoveTowardsPos02(*t, *g, d); })
        .Method("MoveTowardsLPosZero", [](Q* q, T t, float d) { q->MoveTowardsLPosZero(*t, d); })
        .Method("MoveTowardsLPos01", [](Q* q, T t, V3 p, float d) { q->MoveTowardsLPos01(*t, *p, d); })
        .Method("MoveTowardsLPos02", [](Q* q, T t, T g, float d) { q->MoveTowardsLPos02(*t, *g, d); })
        .Method("MoveRotation", [](Q* q, T t, float x, float y, float z) { q->MoveRotation(*t, x, y, z); })
        .Method("MoveTowardsrotationZero", [](Q* q, T t, float d) { q->MoveTowardsrotationZero(*t, d); })
        .Method("MoveTowardsrotation",
                [](Q* q, T t, float x, float y, float z, float d) { q->MoveTowardsrotation(*t, x, y, z, d); })
        .Method("MoveTowardsrotation02", [](Q* q, T t, T g, float d) { q->MoveTowardsrotation02(*t, *g, d); })
        .Method("MoveTowardsLrotationZero", [](Q* q, T t, float d) { q->MoveTowardsLrotationZero(*t, d); })
        .Method("MoveTowardsLrotation01", [](Q* q, T t, V3 e, float d) { q->MoveTowardsLrotation01(*t, *e, d); })
        .Method("MoveTowardsLrotation02", [](Q* q, T t, T g, float d) { q->MoveTowardsLrotation02(*t, *g, d); })
        .Method("Translate", [](Q* q, T t, V3 v) { q->Translate(*t, *v); })
        .Method("IsPosAndRotationEqual", [](Q* q, T t, T g) { return q->IsPosAndRotationEqual(*t, *g); });
}

// Besides the orbit calls this group exposes two fields for reading and writing, currentVelocity
// and Ve3Velocity. They live on the TransQuick object, so scripts that go through Ins share them,
// and a value written by one is what the next one reads. Bezier2 is static and is called on the
// class, without an instance.
void OrbitsAndSmoothing(engine::LuaClassBuilder<Q>& b) {
    b.Method("GetCenterRadiusPos",
             [](Q* q, float ax, float ay, float az, float d, float cx, float cy, float cz) {
                 // Seven numbers in a fixed order: a triple, then d, then a second triple. 0, 90,
                 // 0, 5, 1, 2, 3 passes 0, 90, 0 as the a values, 5 as d and 1, 2, 3 as the c
                 // values. No transform is involved; the position comes back as a copy.
                 return Out(q->GetCenterRadiusPos(ax, ay, az, d, cx, cy, cz));
             })
        .Method("LerpCenterRadiusPos",
                [](Q* q, T t, float ax, float ay, float az, float d, float cx, float cy, float cz) {
                    // The same seven numbers follow a transform here, eight arguments in all, and
                    // nothing is returned.
                    q->LerpCenterRadiusPos(*t, ax, ay, az, d, cx, cy, cz);
                })
        .Method("SetCenterRadiusPos",
                [](Q* q, T t, float ax, float ay, float az, float d, float cx, float cy, float cz) {
                    // Takes exactly the arguments of LerpCenterRadiusPos, so a script can switch
                    // between the two by changing the name alone.
                    q->SetCenterRadiusPos(*t, ax, ay, az, d, cx, cy, cz);
                })
        .StaticFunction("Bezier2", [](V3 s, V3 c, V3 e, float t) { return Out(Q::Bezier2(*s, *c, *e, t)); })
        .Method("Float_SmoothDamp", [](Q* q, float c, float t, float s) { return q->Float_SmoothDamp(c, t, s); })
        .Method("Vector3_SmoothDamp", [](Q* q, V3 c, V3 t, float s) { return Out(q->Vector3_SmoothDamp(*c, *t, s)); })
        .Property(
            "currentVelocity", [](Q* q) { return q->currentVelocity; }, [](Q* q, float v) { q->currentVelocity = v; })
        .Property(
            "Ve3Velocity", [](Q* q) { return Out(q->Ve3Velocity); }, [](Q* q, V3 v) { q->Ve3Velocity = *v; });
}

// A class of its own with static functions only, so scripts need no Ins here. Case matters in the
// names: isInUmbrella starts with a small letter, IsInOval with a capital. UIPosOval takes its
// rectangle last, after the five numbers, unlike the TransQuick calls, which put it first.
void RegisterMathUtil() {
    engine::LuaRegistry::Instance()
        .Class<MathUtil>("Qolibs.MathUtil")
        .StaticFunction("IsInOval", &MathUtil::IsInOval)
        .StaticFunction("UIPosOval", [](float cx, float cy, float rx, float ry, float angle,
                                        LiveRect r) { MathUtil::UIPosOval(cx, cy, rx, ry, angle, *r); })
        .StaticFunction("isInUmbrella", [](T attacked, T attacker, float angle, float radius) {
            // The attacked transform comes first and the attacker second. Both are of the same
            // kind, so the registry cannot notice a swapped pair.
            return MathUtil::isInUmbrella(*attacked, *attacker, angle, radius);
        });
}

}  // namespace

// Has its own scope and callback, so it can be called alone as well as from RegisterSceneLua.
void RegisterTransQuickLua() {
    // Names the same module as RegisterSceneLua does, so the scope is qo_scene whichever of the
    // two entry points is used.
    const engine::LuaModuleScope scope("qo_scene");
    engine::LuaRegistry::Instance().OnDemand([] {
        // The engine registrations come before the class because its bindings take and return
        // vectors and quaternions.
        engine::RegisterEngineMathLua();
        engine::RegisterEngineUiLua();
        // Needed on top of the math and UI types because GetTouchPosition_X and GetTouchPosition_Y
        // take an engine touch.
        engine::RegisterInputLua();
        // One builder for the whole class, passed by reference to the seven group functions, so
        // their methods all end up on Qolibs.TransQuick.
        auto builder = engine::LuaRegistry::Instance().Class<Q>("Qolibs.TransQuick");
        // The ampersand matters: a lambda with a deduced return type drops the reference, so
        // returning Q::Ins() directly would give a copy, and velocities written by scripts would
        // not reach the shared object.
        builder.StaticProperty("Ins", [] { return &Q::Ins(); });
        // No method name appears in two of the groups, so each overload set is complete within one
        // function. Keep a new form of Pos or PosDist beside its siblings, where clashes in
        // argument kinds are easy to see.
        WorldPositions(builder);
        LocalPositions(builder);
        Distances(builder);
        RotationsAndScales(builder);
        Rectangles(builder);
        Movements(builder);
        OrbitsAndSmoothing(builder);
        // Takes no builder, since it registers a separate class.
        RegisterMathUtil();
    });
}

}  // namespace Qolibs
