/*
 * Drives GoUtil directly from C++: hiding and showing objects, searching by name, and fitting
 * sizes down a tree. Hiding saves the old position or scale under an id and puts a GoRefHandle on
 * the object; showing restores the value and drops it. When a handle is destroyed, its saved
 * values go as well, through the hook installed in SetUp, so that hook has to be in place before
 * anything is hidden.
 */
#include "scene/GoUtil.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "resources/cache/GoRefHandle.h"

namespace {

using engine::Vector3;
using Qolibs::GoUtil;

engine::GameObject* Child(engine::GameObject* parent, const char* name) {
    engine::GameObject* child = engine::GameObject::Create(name);
    child->transform().SetParent(&parent->transform());
    return child;
}

class GoUtilTest : public ::testing::Test {
protected:
    void SetUp() override { Qolibs::GoUtil::InstallForResources(); }
    void TearDown() override {
        // The objects are destroyed while the listener is still set, so their saved states are
        // dropped and don't reach the next test. Only then is the listener removed.
        engine::Scene::DestroyAll();
        Qolibs::GoRefHandle::SetDestroyListener(nullptr);
    }
};

TEST_F(GoUtilTest, HidingSavesOnceAndShowingRestoresAndForgets) {
    engine::GameObject* go = engine::GameObject::Create("item");
    go->transform().SetLocalPosition({1, 2, 3});
    go->transform().SetLocalScale({2, 2, 2});
    Qolibs::GoUtil::SetActiveLocal(go, false);
    ASSERT_NE(go->GetComponent<Qolibs::GoRefHandle>(), nullptr);  // added without a template key
    EXPECT_FALSE(go->GetComponent<Qolibs::GoRefHandle>()->RefKey());
    // Hiding by position moves the object far away on all three axes and leaves its scale alone.
    EXPECT_EQ(go->transform().localPosition(), (Vector3{100000, 100000, 100000}));
    Qolibs::GoUtil::SetActiveLocal(go, false);  // the first saved position stays
    // The scale is saved separately from the position, so both ways of hiding can be in force at
    // once.
    Qolibs::GoUtil::SetActiveScale(go, false);
    EXPECT_EQ(go->transform().localScale(), (Vector3{0, 0, 0}));
    Qolibs::GoUtil::SetActiveLocal(go, true);
    Qolibs::GoUtil::SetActiveScale(go, true);
    EXPECT_EQ(go->transform().localPosition(), (Vector3{1, 2, 3}));
    EXPECT_EQ(go->transform().localScale(), (Vector3{2, 2, 2}));
    // Moved after it was shown. If the saved position had been kept, the next call would pull the
    // object back to (1, 2, 3).
    go->transform().SetLocalPosition({5, 5, 5});
    Qolibs::GoUtil::SetActiveLocal(go, true);  // nothing saved: nothing changes
    EXPECT_EQ(go->transform().localPosition(), (Vector3{5, 5, 5}));
    Qolibs::GoUtil::SetActiveLocal(nullptr, false);
    // Five calls on this object, hiding and showing in both ways, have shared the handle added by
    // the first.
    EXPECT_EQ(go->GetComponents<Qolibs::GoRefHandle>().size(), 1u);
}

TEST_F(GoUtilTest, ADestroyedHandleForgetsItsSavedState) {
    engine::GameObject* go = engine::GameObject::Create("item");
    go->transform().SetLocalPosition({1, 0, 0});
    Qolibs::GoUtil::SetActiveLocal(go, false);
    // Read before the destruction, because the handle that knows the id goes with the object.
    const int id = go->GetComponent<Qolibs::GoRefHandle>()->GetGOID();
    engine::Object::DestroyImmediate(go);
    // A later object reusing nothing of the old one: showing by the old id restores nothing.
    engine::GameObject* other = engine::GameObject::Create("other");
    auto* handle = other->AddComponent<Qolibs::GoRefHandle>();
    ASSERT_NE(handle->GetGOID(), id);
    Qolibs::GoUtil::ClearActiveGo(id);  // already gone: changes nothing
    Qolibs::GoUtil::SetActiveLocal(other, true);
    // The new object was never moved. A state left behind and picked up by it would show as (1, 0,
    // 0).
    EXPECT_EQ(other->transform().localPosition(), (Vector3{0, 0, 0}));
}

TEST_F(GoUtilTest, FindNameInChildsSearchesActiveObjectsDepthFirstFromItself) {
    engine::GameObject* root = engine::GameObject::Create("target");
    // The tree is target > {a > a1 > target, target, hidden > inside}. Three objects share one
    // name, so the pointer returned tells which was reached.
    engine::GameObject* a = Child(root, "a");
    engine::GameObject* deep = Child(Child(a, "a1"), "target");
    engine::GameObject* later = Child(root, "target");
    engine::GameObject* hidden = Child(root, "hidden");
    Child(hidden, "inside");
    hidden->SetActive(false);

    EXPECT_EQ(GoUtil::FindNameInChilds(&root->transform(), "target"), &root->transform()) << "itself first";
    // From a the search goes down through a1 and returns the match there, not the one beside a.
    EXPECT_EQ(GoUtil::FindNameInChilds(&a->transform(), "target"), &deep->transform());
    deep->SetActive(false);
    // The other active target is a sibling of a, and a search doesn't leave the subtree it started
    // in.
    EXPECT_EQ(GoUtil::FindNameInChilds(&a->transform(), "target"), nullptr) << "an inactive match is not found";
    EXPECT_EQ(GoUtil::FindNameInChilds(&later->transform(), "target"), &later->transform());
    EXPECT_EQ(GoUtil::FindNameInChilds(&root->transform(), "inside"), nullptr) << "inactive objects are not searched";
    EXPECT_EQ(GoUtil::FindNameInChilds(&hidden->transform(), "hidden"), nullptr) << "an inactive start yields nothing";
    EXPECT_EQ(GoUtil::FindNameInChilds(&root->transform(), "Target"), nullptr) << "names compare exactly";
    EXPECT_EQ(GoUtil::FindNameInChilds(nullptr, "a"), nullptr);
}

}  // namespace

namespace {

// Asks for a fixed width, or for a share of its parent's width as the parent stands.
class WidthWish final : public engine::MonoBehaviour, public engine::ILayoutElement {
public:
    // Any negative value means no fixed width, and the share is used; 0 counts as a fixed width.
    float fixed = -1;
    float shareOfParent = 0;
    // The parent's width is read at the moment of the call, not stored. The answer therefore
    // depends on whether the parent has been fitted yet, which is what makes the order visible.
    float preferredWidth() const override {
        if (fixed >= 0) return fixed;
        // The cast gives null both for a missing parent and for one with a plain transform, and
        // the wish is then 0.
        const auto* parent = dynamic_cast<const engine::RectTransform*>(transform().parent());
        return parent ? parent->rect().width * shareOfParent : 0;
    }
    float preferredHeight() const override { return -1; }
};

engine::RectTransform& FittedRect(engine::GameObject* object, float fixed, float share) {
    auto& rect = engine::RectTransform::Of(*object);
    auto* wish = object->AddComponent<WidthWish>();
    // The wish is filled in before the fitter is added, so the fitter never meets the default
    // values.
    wish->fixed = fixed;
    wish->shareOfParent = share;
    object->AddComponent<engine::ContentSizeFitter>()->SetHorizontalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    return rect;
}

TEST_F(GoUtilTest, UpdateSizeFitsParentsBeforeChildrenInactiveOnesIncluded) {
    engine::GameObject* root = engine::GameObject::Create("root");
    engine::RectTransform& outer = FittedRect(root, 200, 0);
    engine::GameObject* inner = Child(root, "inner");
    // A fixed width of -1 selects the share: half of the parent's 200 is 100. Fitted before its
    // parent, it would have taken half of the width root had until then.
    engine::RectTransform& innerRect = FittedRect(inner, -1, 0.5f);
    engine::GameObject* hidden = Child(inner, "hidden");
    engine::RectTransform& hiddenRect = FittedRect(hidden, -1, 0.5f);
    // Given a width of 30 that no fit would produce, so that the 0 at the end proves the fitter
    // ran. Half of the parent's 100 would be 50, but the wish of an inactive object isn't counted.
    hiddenRect.SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, 30);
    hidden->SetActive(false);
    GoUtil::UpdateSize(*root);
    EXPECT_EQ(outer.rect().width, 200);
    EXPECT_EQ(innerRect.rect().width, 100);  // after its parent took 200
    // Visited too: its fitter ran, and an inactive object's own elements ask for nothing.
    EXPECT_EQ(hiddenRect.rect().width, 0);
}

}  // namespace
