/*
 * Binds transforms, rectangles, images, raw images, the canvas scaler and the screen to Lua
 * classes under the Engine prefix. Components are registered as Ref wrappers whose accessors reach
 * the engine object through get(), whereas the scaler and the screen are registered as themselves.
 * Templates add the members that several classes share, and each class's own members are chained
 * on afterwards. Vectors, rotations, colours and rectangles are returned as fresh copies, so a
 * script that edits one must assign it back to change the object. The component names entered at
 * the end are the ones TransformFound looks up when a script reads a transform.
 */
#include <memory>
#include <stdexcept>
#include <variant>

#include "engine/lua/LuaAsset.h"
#include "engine/lua/LuaComponentTypes.h"
#include "engine/lua/LuaGameObject.h"
#include "engine/lua/LuaRegistry.h"
#include "engine/lua/TransformFromLua.h"
#include "engine/lua/wrap_engine.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// The Lua class is built on this wrapper and not on T itself, so liveness can be asked of the
// wrapper before get() is used to reach the component.
template <class T>
using Ref = LuaComponentRef<T>;

// Copies the vector to the heap and passes ownership on with the pointer. After "local p =
// t.position; p.x = 5" only the copy has changed; "t.position = p" is what moves the object.
auto V2(const Vector2& v) { return std::make_unique<Vector2>(v); }
auto V3(const Vector3& v) { return std::make_unique<Vector3>(v); }

// A transform goes to Lua as the wrapper of its own class.
LuaFoundComponent TransformFound(Transform& transform) {
    // The dynamic type decides, not the declared one: a RectTransform reached as somebody's parent
    // or child is looked up as "RectTransform", so the script also gets its anchors and size. Both
    // names must match those given to LuaComponentTypes::Add at the end of RegisterEngineUiLua.
    const char* type = dynamic_cast<RectTransform*>(&transform) ? "RectTransform" : "Transform";
    return {LuaComponentTypes::Find(type), &transform};
}
// Takes the results that may be null, such as the parent of a root, and answers those with a
// default LuaFoundComponent instead of dereferencing them.
LuaFoundComponent TransformFound(Transform* transform) {
    return transform ? TransformFound(*transform) : LuaFoundComponent{};
}

// A parent a script names by any of its wrappers; nil makes a root. Anything else is refused
// rather than taken as nil, which would tear the child out of its tree.
Transform* ParentOf(const LuaValue& parent) {
    // Nil has to be tested before the conversion, because a null result from TransformFromLua
    // means a refused value and could no longer be told apart from a deliberate nil.
    if (std::holds_alternative<std::monostate>(parent)) return nullptr;
    Transform* transform = TransformFromLua(parent);
    // The exception leaves while the argument of SetParent is still being evaluated, so the child
    // keeps its old parent.
    if (transform == nullptr) throw std::invalid_argument("SetParent: the parent is no live transform, rectangle or object");
    return transform;
}

// A free function template, so that its address can be given to the builder's Alive for whichever
// component class is being registered.
template <class T>
bool Alive(const Ref<T>* ref) {
    return ref->IsAlive();
}

// The members every transform has, for Engine.Transform and Engine.RectTransform alike.
template <class T>
void TransformMembers(LuaClassBuilder<Ref<T>>&& builder) {
    using R = Ref<T>;
    // The lambdas receive the wrapper as their first argument, the script's self. Properties given
    // a single lambda, such as lossyScale, forward and childCount, can only be read.
    // TransformPoint and InverseTransformPoint replace a null point with a default Vector3, unlike
    // the setters, which ignore a null value.
    builder.Alive(&Alive<T>)
        .Property("gameObject", [](R* r) { return std::make_unique<LuaGameObject>(r->get()->gameObject()); })
        .Property("name", [](R* r) { return r->get()->name(); })
        .Property(
            "position", [](R* r) { return V3(r->get()->position()); },
            [](R* r, Vector3* v) {
                // A null vector leaves the position as it was instead of being dereferenced. The
                // other setters that take a pointer to a value keep the same rule.
                if (v) r->get()->SetPosition(*v);
            })
        .Property(
            "localPosition", [](R* r) { return V3(r->get()->localPosition()); },
            [](R* r, Vector3* v) {
                if (v) r->get()->SetLocalPosition(*v);
            })
        .Property(
            "eulerAngles", [](R* r) { return V3(r->get()->eulerAngles()); },
            [](R* r, Vector3* v) {
                if (v) r->get()->SetEulerAngles(*v);
            })
        .Property(
            "localEulerAngles", [](R* r) { return V3(r->get()->localEulerAngles()); },
            [](R* r, Vector3* v) {
                if (v) r->get()->SetLocalEulerAngles(*v);
            })
        .Property(
            "rotation", [](R* r) { return std::make_unique<Quaternion>(r->get()->rotation()); },
            [](R* r, Quaternion* q) {
                if (q) r->get()->SetRotation(*q);
            })
        .Property(
            "localRotation", [](R* r) { return std::make_unique<Quaternion>(r->get()->localRotation()); },
            [](R* r, Quaternion* q) {
                if (q) r->get()->SetLocalRotation(*q);
            })
        .Property(
            "localScale", [](R* r) { return V3(r->get()->localScale()); },
            [](R* r, Vector3* v) {
                if (v) r->get()->SetLocalScale(*v);
            })
        .Property("lossyScale", [](R* r) { return V3(r->get()->lossyScale()); })
        .Property("forward", [](R* r) { return V3(r->get()->forward()); })
        .Property("right", [](R* r) { return V3(r->get()->right()); })
        .Property("up", [](R* r) { return V3(r->get()->up()); })
        .Property("parent", [](R* r) { return TransformFound(r->get()->parent()); })
        .Property("childCount", [](R* r) { return r->get()->childCount(); })
        .Method("GetChild", [](R* r, int index) { return TransformFound(r->get()->GetChild(index)); })
        .Method("Find", [](R* r, std::string path) { return TransformFound(r->get()->Find(path)); })
        .Method("SetParent", [](R* r, const LuaValue& parent) { r->get()->SetParent(ParentOf(parent)); })
        .Method("SetParent",
                [](R* r, const LuaValue& parent, bool worldPositionStays) {
                    // Shares its name with the one-argument form above, which leaves the choice
                    // about the world position to Transform::SetParent. Both go through ParentOf,
                    // so they accept and refuse the same parents.
                    r->get()->SetParent(ParentOf(parent), worldPositionStays);
                })
        .Method("SetAsLastSibling", [](R* r) { r->get()->SetAsLastSibling(); })
        .Method("SetAsFirstSibling", [](R* r) { r->get()->SetAsFirstSibling(); })
        .Method("GetSiblingIndex", [](R* r) { return r->get()->GetSiblingIndex(); })
        .Method("SetSiblingIndex", [](R* r, int index) { r->get()->SetSiblingIndex(index); })
        .Method("TransformPoint", [](R* r, Vector3* p) { return V3(r->get()->TransformPoint(p ? *p : Vector3{})); })
        .Method("InverseTransformPoint",
                [](R* r, Vector3* p) { return V3(r->get()->InverseTransformPoint(p ? *p : Vector3{})); })
        .Method("Rotate", [](R* r, float x, float y, float z) {
            r->get()->Rotate({x, y, z});
        });
}

// Members common to Image and RawImage. The builder comes in as an lvalue reference, so the caller
// still holds it afterwards and can go on adding members; TransformMembers takes a temporary
// instead and finishes with it.
template <class G>
void GraphicMembers(LuaClassBuilder<Ref<G>>& builder) {
    using R = Ref<G>;
    // Both transform and rectTransform go through TransformFound, so either one reaches the script
    // under the class that matches the object's dynamic type.
    builder.Alive(&Alive<G>)
        .Property("gameObject", [](R* r) { return std::make_unique<LuaGameObject>(r->get()->gameObject()); })
        .Property("transform", [](R* r) { return TransformFound(r->get()->transform()); })
        .Property("rectTransform", [](R* r) { return TransformFound(r->get()->rectTransform()); })
        .Property(
            "color", [](R* r) { return std::make_unique<Color>(r->get()->color()); },
            [](R* r, Color* c) {
                if (c) r->get()->SetColor(*c);
            })
        .Property(
            "enabled", [](R* r) { return r->get()->enabled(); }, [](R* r, bool on) { r->get()->SetEnabled(on); })
        .Property(
            "raycastTarget", [](R* r) { return r->get()->raycastTarget(); },
            [](R* r, bool on) { r->get()->SetRaycastTarget(on); })
        .Method("SetNativeSize", [](R* r) { r->get()->SetNativeSize(); })
        .Method("SetAllDirty", [](R* r) { r->get()->SetAllDirty(); })
        .Method("SetVerticesDirty", [](R* r) { r->get()->SetVerticesDirty(); });
}

// The scaler is handed over as itself (its lifeline makes it read as gone once destroyed), so
// every read of one scaler is the same script object.
void RegisterCanvasScaler() {
    // The names are paired with plain numbers by hand, so the table has to be kept in step with
    // ScaleMode. A script that reads ScaleWithScreenSize gets the value 1, and an enumerator
    // missing from the list has no name in Lua.
    LuaRegistry::Instance().Enum<ScaleMode>(
        "Engine.CanvasScaler.ScaleMode",
        {{"ConstantPixelSize", 0}, {"ScaleWithScreenSize", 1}, {"ConstantPhysicalSize", 2}});
    LuaRegistry::Instance().Enum<ScreenMatchMode>("Engine.CanvasScaler.ScreenMatchMode",
                                                  {{"MatchWidthOrHeight", 0}, {"Expand", 1}, {"Shrink", 2}});
    using S = CanvasScaler;
    // Since the class is CanvasScaler and not a Ref, plain getters and setters can be bound as
    // member pointers. Only referenceResolution needs lambdas, to turn the vector into a heap copy
    // and to skip a null one, and gameObject, which builds a new LuaGameObject on each read. With
    // no setter given, referencePixelsPerUnit is read only.
    LuaRegistry::Instance()
        .Class<S>("Engine.CanvasScaler")
        .Property("gameObject", [](S* s) { return std::make_unique<LuaGameObject>(s->gameObject()); })
        .Property("uiScaleMode", &S::uiScaleMode, &S::SetUiScaleMode)
        .Property(
            "referenceResolution", [](S* s) { return V2(s->referenceResolution()); },
            [](S* s, Vector2* v) {
                if (v) s->SetReferenceResolution(*v);
            })
        .Property("screenMatchMode", &S::screenMatchMode, &S::SetScreenMatchMode)
        .Property("matchWidthOrHeight", &S::matchWidthOrHeight, &S::SetMatchWidthOrHeight)
        .Property("scaleFactor", &S::scaleFactor, &S::SetScaleFactor)
        .Property("referencePixelsPerUnit", &S::referencePixelsPerUnit);
}

// The screen the interface scales against; a script may change its resolution.
void RegisterScreen() {
    LuaRegistry::Instance().Enum<FullScreenMode>(
        "Engine.FullScreenMode",
        {{"ExclusiveFullScreen", 0}, {"FullScreenWindow", 1}, {"MaximizedWindow", 2}, {"Windowed", 3}});
    // Everything here is static, so scripts use Engine.Screen without an instance. The three
    // properties have getters only; SetResolution is the one entry registered for changing the
    // screen.
    LuaRegistry::Instance()
        .Class<Screen>("Engine.Screen")
        .StaticProperty("width", &Screen::width)
        .StaticProperty("height", &Screen::height)
        .StaticProperty("fullScreenMode", &Screen::fullScreenMode)
        .StaticFunction("SetResolution", &Screen::SetResolution);
}

}  // namespace

void RegisterEngineUiLua() {
    // The scope needs a name: as a local variable it lives until the function returns and so spans
    // every registration below, while an unnamed temporary would be destroyed before the first of
    // them.
    const engine::LuaModuleScope scope("qo_engine");
    RegisterCanvasScaler();
    RegisterScreen();
    using RT = Ref<RectTransform>;
    // The shared members are registered once per wrapper type, because Ref<Transform> and
    // Ref<RectTransform> are distinct instantiations and each lambda accepts only its own. A
    // member added to TransformMembers therefore appears in both classes.
    TransformMembers(LuaRegistry::Instance().Class<Ref<Transform>>("Engine.Transform"));
    TransformMembers(LuaRegistry::Instance().Class<RT>("Engine.RectTransform"));
    // Asks for Engine.RectTransform a second time to chain the rectangle's own members onto the
    // ones just added. This relies on Class continuing an existing registration of the same type
    // and name.
    LuaRegistry::Instance()
        .Class<RT>("Engine.RectTransform")
        .Property(
            "anchoredPosition", [](RT* r) { return V2(r->get()->anchoredPosition()); },
            [](RT* r, Vector2* v) {
                if (v) r->get()->SetAnchoredPosition(*v);
            })
        .Property(
            "sizeDelta", [](RT* r) { return V2(r->get()->sizeDelta()); },
            [](RT* r, Vector2* v) {
                if (v) r->get()->SetSizeDelta(*v);
            })
        .Property(
            "anchorMin", [](RT* r) { return V2(r->get()->anchorMin()); },
            [](RT* r, Vector2* v) {
                if (v) r->get()->SetAnchorMin(*v);
            })
        .Property(
            "anchorMax", [](RT* r) { return V2(r->get()->anchorMax()); },
            [](RT* r, Vector2* v) {
                if (v) r->get()->SetAnchorMax(*v);
            })
        .Property(
            "pivot", [](RT* r) { return V2(r->get()->pivot()); },
            [](RT* r, Vector2* v) {
                if (v) r->get()->SetPivot(*v);
            })
        .Property("rect", [](RT* r) { return std::make_unique<Rect>(r->get()->rect()); })
        .Method("SetSizeWithCurrentAnchors", [](RT* r, int axis, float size) {
            r->get()->SetSizeWithCurrentAnchors(static_cast<RectTransform::Axis>(axis), size);
        });

    using IM = Ref<Image>;
    // Kept in a variable because GraphicMembers needs an lvalue and the image's own members follow
    // on the same builder.
    auto image = LuaRegistry::Instance().Class<IM>("Engine.Image");
    GraphicMembers(image);
    // The enums type and fillMethod cross as integers, cast in both directions, as no Lua enum is
    // registered for them here. Reading sprite makes a new LuaAsset each time, or returns null
    // when the image has none.
    image
        .Property(
            "sprite",
            [](IM* r) { return r->get()->sprite() ? std::make_unique<LuaAsset>(r->get()->sprite()) : nullptr; },
            [](IM* r, LuaAsset* asset) {
                // Null clears the sprite, and so does an asset of another class, because the cast
                // then yields null: assigning an asset that is no Sprite ends in
                // SetSprite(nullptr).
                r->get()->SetSprite(asset ? std::dynamic_pointer_cast<Sprite>(asset->get()) : nullptr);
            })
        .Property(
            "type", [](IM* r) { return static_cast<int>(r->get()->type()); },
            [](IM* r, int type) { r->get()->SetType(static_cast<Image::Type>(type)); })
        .Property(
            "fillAmount", [](IM* r) { return r->get()->fillAmount(); },
            [](IM* r, float amount) { r->get()->SetFillAmount(amount); })
        .Property(
            "fillMethod", [](IM* r) { return static_cast<int>(r->get()->fillMethod()); },
            [](IM* r, int method) { r->get()->SetFillMethod(static_cast<Image::FillMethod>(method)); })
        .Property(
            "fillOrigin", [](IM* r) { return r->get()->fillOrigin(); },
            [](IM* r, int origin) { r->get()->SetFillOrigin(origin); })
        .Property(
            "preserveAspect", [](IM* r) { return r->get()->preserveAspect(); },
            [](IM* r, bool on) { r->get()->SetPreserveAspect(on); });

    using RI = Ref<RawImage>;
    auto raw = LuaRegistry::Instance().Class<RI>("Engine.RawImage");
    GraphicMembers(raw);
    raw.Property(
           "texture",
           [](RI* r) {
               // LuaAsset is built from an Asset, so the texture is cast to that first. A texture
               // object that is not an Asset reads as null even while the image is showing it.
               auto texture = std::dynamic_pointer_cast<Asset>(r->get()->texture());
               return texture ? std::make_unique<LuaAsset>(texture) : nullptr;
           },
           [](RI* r, LuaAsset* asset) {
               // The same rule as for the image's sprite: null or an asset that is no Texture
               // clears the current texture.
               r->get()->SetTexture(asset ? std::dynamic_pointer_cast<Texture>(asset->get()) : nullptr);
           })
        .Property(
            "uvRect", [](RI* r) { return std::make_unique<Rect>(r->get()->uvRect()); },
            [](RI* r, Rect* uv) {
                if (uv) r->get()->SetUvRect(*uv);
            });

    // These entries may come after the lambdas that depend on them, since TransformFound searches
    // by name only when a script reads a transform, not while the classes are being registered.
    LuaComponentTypes::Add<Transform>("Transform");
    LuaComponentTypes::Add<RectTransform>("RectTransform");
    LuaComponentTypes::Add<Image>("Image");
    LuaComponentTypes::Add<RawImage>("RawImage");
}

}  // namespace engine
