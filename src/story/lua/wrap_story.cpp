/*
 * Exposes the story views and the editor listener to Lua. RegisterStoryLua hands the registry one
 * block that registers the classes in turn, along with the authoring types that content places.
 * Each class is described by a builder whose lambdas unwrap the script's reference with r->get()
 * and forward to the component. Shared helpers cover callback fields, camera fields and the
 * members common to both views, and position maps reach scripts as fresh tables through ObjectDic.
 */
#include "story/lua/wrap_story.h"

#include <functional>
#include <memory>
#include <optional>

#include "engine/lua/LuaCallback.h"
#include "engine/lua/LuaComponentClass.h"
#include "engine/lua/LuaCopyArg.h"
#include "engine/lua/LuaGameObject.h"
#include "engine/lua/LuaMaterial.h"
#include "engine/lua/LuaRegistry.h"
#include "engine/render/Camera.h"
#include "story/edit/StoryEditingTypes.h"
#include "story/lipsync/LipSyncTemplateTypes.h"
#include "story/view/StoryBGComponent.h"
#include "story/view/StoryEditorListenerManager.h"
#include "story/view/StoryModelComponent.h"
#include "ui/lua/LuaMembers.h"

namespace Qolibs {
namespace {
template <class T>
using Ref = engine::LuaComponentRef<T>;

// A view's position map as the scripts read it: position -> scene object.
struct ObjectDic {
    // Borrowed, and must not be null when pushed: the getters below point it at the view's own
    // map.
    const PositionObjects* objects = nullptr;
};
}  // namespace
}  // namespace Qolibs

// Stands outside Qolibs because a specialization must be declared in a namespace that encloses the
// template's own. It also has to come before the builders that return an ObjectDic, since a
// specialization must be declared before its first use.
template <>
struct engine::LuaStack<Qolibs::ObjectDic> {
    static void Push(lua_State* L, const Qolibs::ObjectDic& dic) {
        // Leaves one new table on the stack. It is a snapshot: a script that changes it does not
        // change the view's map, for which there is SetObjectDic. The entry count only presizes
        // the table, so it may exceed the keys written.
        lua_createtable(L, 0, static_cast<int>(dic.objects->Entries().size()));
        for (const auto& [position, object] : dic.objects->Entries()) {
            // A position whose object is gone gets no key, so scripts read nil there.
            if (!object) continue;
            engine::LuaPush(L, engine::LuaCopyArg<engine::LuaGameObject>{engine::LuaGameObject(object.get())});
            // Pops the object just pushed and leaves the table on top for the next turn; -2 is the
            // table lying below that object.
            lua_rawseti(L, -2, position);
        }
    }
};

namespace Qolibs {
namespace {
// A null wrapper becomes a null object, so SetObjectDic receives nullptr for it.
engine::GameObject* Of(engine::LuaGameObject* object) { return object != nullptr ? object->get() : nullptr; }
using lua_members::Field;

engine::LuaFoundComponent Found(engine::Camera* camera) { return {engine::LuaComponentTypes::Find("Camera"), camera}; }

// A script callback field: read back as the script's function (nil for none), written as one.
template <class T, class Sig>
void CallbackField(engine::LuaClassBuilder<Ref<T>>& builder, const char* name, std::function<Sig> T::*field) {
    // The getter relies on std::function::target, which matches the exact stored type. It finds a
    // script function only while the field holds a LuaCallback of this signature; an empty field,
    // or one holding some other C++ callable, reads as nil.
    builder.Property(
        name,
        [field](Ref<T>* r) -> std::optional<engine::LuaFunction> {
            const auto* script = (r->get()->*field).template target<engine::LuaCallback<Sig>>();
            if (script == nullptr) return std::nullopt;
            return script->Function();
        },
        [field](Ref<T>* r, std::function<Sig> call) { r->get()->*field = std::move(call); });
}
template <class T>
void CameraField(engine::LuaClassBuilder<Ref<T>>& builder, const char* name, engine::Weak<engine::Camera> T::*field) {
    // The field is a weak reference, so the view does not keep the camera alive. A null argument
    // clears it.
    builder.Property(
        name, [field](Ref<T>* r) { return Found((r->get()->*field).get()); },
        [field](Ref<T>* r, Ref<engine::Camera>* camera) { r->get()->*field = camera != nullptr ? camera->get() : nullptr; });
}
// The members both views share under the same names.
template <class T>
void CharacterMembers(engine::LuaClassBuilder<Ref<T>>& b) {
    // The calls are resolved on T, so both views must offer these four names with matching
    // parameters. objectDic has no setter; scripts change the map through SetObjectDic.
    b.Method("SetObjectDic", [](Ref<T>* r, int posIndex, engine::LuaGameObject* obj) { r->get()->SetObjectDic(posIndex, Of(obj)); })
        .Method("UpdateModelToPower", [](Ref<T>* r, int posIndex, float value) { r->get()->UpdateModelToPower(posIndex, value); })
        .Method("StartShowFunction", [](Ref<T>* r, int posIndex, float value) { r->get()->StartShowFunction(posIndex, value); })
        .Property("objectDic", [](Ref<T>* r) { return ObjectDic{&r->get()->objectDic}; });
}

void RegisterStoryBG() {
    using T = StoryBGComponent;
    using R = Ref<T>;
    // The numbers are written out rather than taken from the C++ enum, so a reordered AdaptState
    // must be matched here.
    engine::LuaRegistry::Instance().Enum<T::AdaptState>("Qolibs.StoryBGComponent.AdaptState",
                                                        {{"Full", 0}, {"Height", 1}, {"Weight", 2}, {"Clamp", 3}});
    auto b = engine::LuaComponentClass<T>("Qolibs.StoryBGComponent", "StoryBGComponent");
    // The strings are the names scripts call by, so they must stay as spelled even if a C++ method
    // is renamed.
    b.Method("StartPlayTimeLine", [](R* r, int storyId, int id) { r->get()->StartPlayTimeLine(storyId, id); })
        .Method("ClickedTheSkipButton_LuaCall",
                [](R* r, int seqID, int paragraghID) { r->get()->ClickedTheSkipButton_LuaCall(seqID, paragraghID); })
        .Method("SetSartListEvent", [](R* r, T::ListCall call) { r->get()->SetSartListEvent(std::move(call)); })
        .Method("SetEndListEvnet", [](R* r, T::ListCall call) { r->get()->SetEndListEvnet(std::move(call)); })
        .Method("SetSartEvent", [](R* r, T::StartCall call) { r->get()->SetSartEvent(std::move(call)); })
        .Method("SetEndEvnet", [](R* r, T::PairCall call) { r->get()->SetEndEvnet(std::move(call)); })
        .Method("SetPlayAniEvent", [](R* r, T::PairCall call) { r->get()->SetPlayAniEvent(std::move(call)); })
        .Method("GetObjectDic", [](R* r) { return ObjectDic{&r->get()->GetObjectDic()}; })
        .Method("SetStart", [](R* r, bool isStart, float shake) { r->get()->SetStart(isStart, shake); })
        .Method("SetAdapt", [](R* r) { r->get()->SetAdapt(); })
        .Method("GetX", [](R* r) { return r->get()->GetX(); })
        .Method("GetY", [](R* r) { return r->get()->GetY(); })
        .Method("GetZ", [](R* r) { return r->get()->GetZ(); })
        .Method("CustomEventStart", [](R* r, int eventType, std::string audioPath, int cycle) {
            r->get()->CustomEventStart(eventType, audioPath, cycle);
        })
        .Method("CustomEventEnd", [](R* r, int eventType, std::string audioPath) { r->get()->CustomEventEnd(eventType, audioPath); })
        .Method("CustomLoadAniLink", [](R* r, int pos, std::string name) { r->get()->CustomLoadAniLink(pos, name); })
        .Method("CustomListEventStart", [](R* r, std::vector<std::string> data) { r->get()->CustomListEventStart(data); })
        .Method("CustomListEventEnd", [](R* r, std::vector<std::string> data) { r->get()->CustomListEventEnd(data); })
        .Property(
            "originPosition", [](R* r) { return std::make_unique<engine::Vector3>(r->get()->originPosition); },
            [](R* r, engine::Vector3* v) {
                // The getter hands out a copy, so changing one coordinate of the returned vector
                // does not reach the view; a script has to assign a whole vector. A null one is
                // ignored and the old position stays.
                if (v != nullptr) r->get()->originPosition = *v;
            });
    CharacterMembers(b);
    // Assigning one of these fields replaces the stored callback directly, without passing through
    // the Set methods above.
    CallbackField(b, "customListStartEvent", &T::customListStartEvent);
    CallbackField(b, "customListEndEvent", &T::customListEndEvent);
    CallbackField(b, "customStartEvent", &T::customStartEvent);
    CallbackField(b, "customEndEvent", &T::customEndEvent);
    CallbackField(b, "playAniEvent", &T::playAniEvent);
    Field(b, "state", &T::state);
    CameraField(b, "renderCamera", &T::renderCamera);
    Field(b, "texHeight", &T::texHeight);
    Field(b, "texWeight", &T::texWeight);
    Field(b, "isEnable", &T::isEnable);
    Field(b, "shake", &T::shake);
    Field(b, "timeCount", &T::timeCount);
}

void RegisterStoryModel() {
    using T = StoryModelComponent;
    using R = Ref<T>;
    auto b = engine::LuaComponentClass<T>("Qolibs.StoryModelComponent", "StoryModelComponent");
    b.Method("SetMaterial", [](R* r, engine::LuaMaterialArg material) { r->get()->SetMaterial(material.material); })
        .Property("mMaterial", [](R* r) -> std::unique_ptr<engine::LuaMaterial> {
            // There is no setter; scripts change the material through SetMaterial. Each read
            // builds a new wrapper around the view's current material, and a view without one
            // gives a null pointer.
            const auto& material = r->get()->mMaterial;
            return material ? std::make_unique<engine::LuaMaterial>(engine::LuaMaterial{material}) : nullptr;
        });
    CharacterMembers(b);
    CameraField(b, "mRtCamera", &T::mRtCamera);
    CameraField(b, "mAlphaCamera", &T::mAlphaCamera);
}

void RegisterStoryEditorListener() {
    using T = StoryEditorListenerManager;
    using R = Ref<T>;
    auto b = engine::LuaComponentClass<T>("Qolibs.StoryEditorListenerManager", "StoryEditorListenerManager");
    b.Method("SetLuaCallAction", [](R* r, T::Call call) { r->get()->SetLuaCallAction(std::move(call)); })
        .Method("EventCall", [](R* r, int storyId, int id) { r->get()->EventCall(storyId, id); });
    // Unlike SetLuaCallAction, this also lets a script read the callback back.
    CallbackField(b, "luaCallAction", &T::luaCallAction);
}

}  // namespace

void RegisterStoryLua() {
    // Named so that it lives until the function returns and spans the OnDemand call; an unnamed
    // temporary would end at once.
    const engine::LuaModuleScope scope("qo_story");
    // The lambda captures nothing, so it stays valid after this function has returned, whenever
    // the registry runs it.
    engine::LuaRegistry::Instance().OnDemand([] {
        RegisterStoryBG();
        RegisterStoryModel();
        RegisterStoryEditorListener();
        // These types get no Lua class here; content places them by name, so they need only their
        // data type and factory entries.
        EStory::RegisterStoryEditingTypes();
        LipSyncTemplateTypes::Register();
    });
}

}  // namespace Qolibs
