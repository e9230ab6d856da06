// GoUtil as the scripts call it: hidden objects and the maps that remember them, null tests of
// destroyed objects still held, components added and removed by type token, layers down a tree.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "core/LogCapture.h"
#include "SceneScriptFixture.h"
#include "engine/lua/LuaComponentRef.h"
#include "engine/lua/LuaEnv.h"
#include "engine/lua/LuaException.h"
#include "engine/lua/LuaGameObject.h"
#include "engine/lua/wrap_engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTemplateTypes.h"
#include "resources/cache/GoRefHandle.h"
#include "scene/GoUtil.h"
#include "scene/lua/wrap_scene.h"

namespace {

using engine::GameObject;
using engine::Vector3;

class GoUtilLuaTest : public qotest::SceneScriptFixture {
protected:
    // The script commands and Expose use the environment of the base fixture, so they come after
    // its SetUp. The hooks are installed before the first object is created.
    void SetUp() override {
        engine::UiTemplateTypes::Register();
        SceneScriptFixture::SetUp();
        Qolibs::GoUtil::InstallForResources();
        Run("G = Qolibs.GoUtil");
        root = GameObject::Create("root");
        child = Child(root, "child");
        grandchild = Child(child, "grandchild");
        Expose("root", root);
        Expose("child", child);
    }
    void TearDown() override {
        SceneScriptFixture::TearDown();
        // The listener is shared by the whole process. It is removed last, so that handles
        // destroyed during the base tear-down can still report.
        Qolibs::GoRefHandle::SetDestroyListener(nullptr);
    }

    static GameObject* Child(GameObject* parent, const char* name) {
        GameObject* object = GameObject::Create(name);
        object->AddComponent<engine::RectTransform>()->SetParent(&parent->transform());
        return object;
    }
    void Expose(const char* name, GameObject* object) {
        // The environment owns the wrapper, not the game object inside it. That lets a script go
        // on holding a reference to an object that has been destroyed, which the null tests below
        // depend on.
        env->Global().Set(name, env->MakeOwnedRef(std::make_unique<engine::LuaGameObject>(object)));
    }
    GameObject* root = nullptr;
    GameObject* child = nullptr;
    GameObject* grandchild = nullptr;
};

TEST_F(GoUtilLuaTest, BothHidingWaysNeedTheirOwnShowAndTheMapsSayWhatIsHidden) {
    child->transform().SetLocalPosition({1, 2, 3});
    // Position is hidden twice and scale once, so the map sizes and the saved values show whether
    // the second call overwrote anything.
    Run("G.SetActiveLocal(child, false) G.SetActiveLocal(child, false) G.SetActiveScale(child, false)");
    Run("id = child:GetInstanceID()");
    // The map is keyed per object, so hiding twice still leaves one entry.
    EXPECT_EQ(Eval<int>("(function() local n = 0 for _ in pairs(G.ActiveLocalPosition) do n = n + 1 end return n end)()"), 1);
    // The saved z is the original 3. Had the second call saved again, it would have stored the
    // position of the already hidden object.
    EXPECT_EQ(Eval<double>("(function() for _, v in pairs(G.ActiveLocalPosition) do return v.z end end)()"), 3);
    // Only the position comes back. The scale has its own entry and stays at zero until it is
    // shown by its own call.
    Run("G.SetActiveLocal(child, true)");
    EXPECT_EQ(child->transform().localPosition(), (Vector3{1, 2, 3}));
    EXPECT_EQ(child->transform().localScale(), (Vector3{0, 0, 0}));
    EXPECT_TRUE(Eval<bool>("next(G.ActiveLocalPosition) == nil and next(G.ActiveScale) ~= nil"));
    Run("G.SetActiveScale(child, true)");
    EXPECT_EQ(child->transform().localScale(), (Vector3{1, 1, 1}));
    EXPECT_TRUE(Eval<bool>("next(G.ActiveScale) == nil"));
    // Hidden, then destroyed: nothing of it stays behind.
    Run("G.SetActiveScale(child, false) G.SetActiveLocal(child, false)");
    // The object is destroyed while it has an entry in both maps, and both must be emptied without
    // any call to show it.
    engine::Object::DestroyImmediate(child);
    EXPECT_TRUE(Eval<bool>("next(G.ActiveScale) == nil and next(G.ActiveLocalPosition) == nil"));
}

TEST_F(GoUtilLuaTest, DestroyedObjectsStillHeldTestNullAndRefuseUse) {
    // The script keeps three kinds of reference to one object: the object itself, its transform
    // and a component on it. Each has its own null test.
    Run("t = child.transform img = G.AddComponent(child, 'Image')");
    EXPECT_FALSE(Eval<bool>("G.IsGoNull(child) or G.IsTransNull(t) or G.IsCompNull(img)"));
    // The starting object counts: root, child and grandchild make 3. Starting from a component
    // means starting from its object, so img gives child and grandchild, 2.
    EXPECT_EQ(Eval<int>("#G.GetComsInChildren(root)"), 3);
    EXPECT_EQ(Eval<int>("#G.GetComsInChildren(img)"), 2);
    engine::Object::DestroyImmediate(child);
    EXPECT_TRUE(Eval<bool>("G.IsGoNull(child) and G.IsTransNull(t) and G.IsCompNull(img) and G.IsGoNull(nil)"));
    // For a destroyed or nil start the result is an empty table rather than an error, so a script
    // can loop over it without a test.
    EXPECT_EQ(Eval<int>("#G.GetComsInChildren(child)"), 0);
    EXPECT_EQ(Eval<int>("#G.GetComsInChildren(img)"), 0);
    EXPECT_EQ(Eval<int>("#G.GetComsInChildren(nil)"), 0);
    // Calls that would change the object raise an error instead, naming the function and the
    // position of the bad argument.
    for (const char* use : {"G.ChangeLayer02(child, 3)", "G.AddComponent(child, 'Image')", "G.KeepAcrossScenes(nil)"}) {
        EXPECT_NE(ErrorOf(use).find("bad argument #1 to 'Qolibs.GoUtil."), std::string::npos) << use;
    }
    EXPECT_NE(ErrorOf("G.SetComponentEnable(img, true)").find("'Qolibs.GoUtil.SetComponentEnable'"), std::string::npos);
}

TEST_F(GoUtilLuaTest, ComponentsAreAddedOnceAndRemovedAtOnceByNameOrClass) {
    const struct {
        // The first token is a Lua string and the second an expression that yields a class table,
        // which is why only the first has inner quotes.
        const char* token;
    } tokens[] = {{"'RawImage'"}, {"Engine.RawImage"}};
    for (const auto& t : tokens) {
        // Both calls return something usable, yet the object ends up with one component: the
        // second call hands back the one already there.
        Run(std::string("a = G.AddComponent(child, ") + t.token + ") b = G.AddComponent(child, " + t.token + ")");
        EXPECT_TRUE(Eval<bool>("a ~= nil and b ~= nil")) << t.token;
        EXPECT_EQ(child->GetComponents<engine::RawImage>().size(), 1u) << t.token;
        // No frame runs before the check, so the removal must take effect at once. Both script
        // references then test as null, since they stood for the same component.
        Run(std::string("G.RemoveComponent(child, ") + t.token + ")");
        EXPECT_EQ(child->GetComponent<engine::RawImage>(), nullptr) << t.token;
        EXPECT_TRUE(Eval<bool>("G.IsCompNull(a) and G.IsCompNull(b)"));
        Run(std::string("G.RemoveComponent(child, ") + t.token + ")");  // none left: nothing
    }
    EXPECT_NE(ErrorOf("G.AddComponent(child, 'NoSuchThing')").find("bad argument #2 to 'Qolibs.GoUtil.AddComponent'"),
              std::string::npos);
    // A table that is not a component class is refused with an error too, just like an unknown
    // name.
    EXPECT_NE(ErrorOf("G.AddComponent(child, Qolibs.GoUtil)").find("'Qolibs.GoUtil.AddComponent'"), std::string::npos);
}

TEST_F(GoUtilLuaTest, LayersGoDownTheTreeAndUnknownOnesOnlyLog) {
    qotest::LogCapture log;
    Run("G.ChangeLayer(child, 'UI')");
    // Calling it on child changes child and what lies below it; the parent keeps layer 0.
    EXPECT_EQ(root->layer(), 0);
    EXPECT_EQ(child->layer(), 5);
    EXPECT_EQ(grandchild->layer(), 5);
    Run("G.ChangeLayer(root, 'Building')");
    EXPECT_EQ(grandchild->layer(), 11);
    // Besides an unknown name, this tries the numbers just outside the valid range of 0 to 31.
    // Each is refused with a plain log line, and the tree keeps layer 11 from the call before.
    Run("G.ChangeLayer(root, 'Nowhere') G.ChangeLayer02(root, -1) G.ChangeLayer02(root, 32)");
    EXPECT_EQ(root->layer(), 11);
    EXPECT_EQ(grandchild->layer(), 11);
    EXPECT_EQ(log.Count(engine::LogType::Log, "Layer中不存在，请手动添加Nowhere"), 1);
    EXPECT_EQ(log.Count(engine::LogType::Log, "Layer中不存在，请手动添加-1"), 1);
    EXPECT_EQ(log.Count(engine::LogType::Log, "Layer中不存在，请手动添加32"), 1);
    EXPECT_EQ(log.Count(engine::LogType::Error, ""), 0);
}

TEST_F(GoUtilLuaTest, FindsByNameSetsAlphaThresholdsAndKeepsRootsAcrossScenes) {
    EXPECT_EQ(Eval<std::string>("G.FindNameInChilds(root.transform, 'grandchild').name"), "grandchild");
    EXPECT_TRUE(Eval<bool>("G.FindNameInChilds(root.transform, 'absent') == nil"));
    auto* image = grandchild->AddComponent<engine::Image>();
    Expose("grand", grandchild);
    Run("G.SetNotRectImage(grand, 0.5)");
    EXPECT_EQ(image->alphaHitTestMinimumThreshold(), 0.5f);
    // The first call passes the component instead of its object. AddComponent returns the Image
    // that is already there, so 0.25 lands on the same image. Nil, and an object without an image,
    // are passed over without an error.
    Run("G.SetNotRectImage(G.AddComponent(grand, 'Image'), 0.25) G.SetNotRectImage(nil, 1) G.SetNotRectImage(root, 1)");
    EXPECT_EQ(image->alphaHitTestMinimumThreshold(), 0.25f);
    // The call is given child, but the mark is checked on root: it is the top of the tree that is
    // kept.
    Run("G.KeepAcrossScenes(child)");
    EXPECT_TRUE(root->IsDontDestroyOnLoad());
}

}  // namespace
