// Effects attached to skeleton nodes: the node search, the former parents, the scale cancelled
// up to the character root, and a subclass that replaces the creation and per-frame steps.
#include "scene/CharAppendEffect.h"

#include <gtest/gtest.h>

#include "CharacterFixture.h"
#include "scene/ModelMaterials.h"

namespace Qolibs::testing {
namespace {

// Opens two things the tests can't reach from outside: the node search, and the transform of the
// node found last.
class Probe : public CharAppendEffect {
public:
    engine::Transform* Find(engine::Transform* from, const std::string& name) { return FindNode(from, name, true); }
    engine::Transform* lastNode() const { return trans.get(); }
};

class CharAppendEffectTest : public CharacterFixture {
protected:
    // hero(ModelMaterials) > spine > {Hit_node > {hand > {ring}}, head}
    void SetUp() override {
        // The base set-up comes first, so the tree is built in the scene it prepares. Only hero
        // carries ModelMaterials, which makes it the character root where the walk up the parents
        // stops.
        CharacterFixture::SetUp();
        hero = engine::GameObject::Create("hero");
        hero->AddComponent<ModelMaterials>();
        spine = Child(hero, "spine");
        hit = Child(spine, "Hit_node");
        hand = Child(hit, "hand");
        ring = Child(hand, "ring");
        head = Child(spine, "head");
    }
    // An effect component created inactive, so that its fields are set before it wakes.
    template <class T = Probe>
    T* Effects(std::vector<engine::GameObject*> effects, std::vector<std::string> nodes) {
        // The host is switched off before the component is added, which holds back the creation
        // step. Switching it on at the end runs that step with both lists already filled.
        auto* host = engine::GameObject::Create("skill");
        host->SetActive(false);
        auto* component = host->AddComponent<T>();
        for (auto* effect : effects) component->EffectList.emplace_back(effect);
        // Names pair with effects by position, and the two lists may differ in length. A null
        // effect pointer is stored as an empty entry.
        component->CharNodeNameList = std::move(nodes);
        host->SetActive(true);
        return component;
    }

    engine::GameObject *hero = nullptr, *spine = nullptr, *hit = nullptr, *hand = nullptr, *ring = nullptr, *head = nullptr;
};

TEST_F(CharAppendEffectTest, FindNodeTestsDirectChildrenFirstAndStopsBelowHitNode) {
    auto* probe = Effects({}, {});
    struct Case {
        const char* name;
        engine::GameObject* found;
    };
    // From hero the search reaches spine, then Hit_node and head. The direct children of Hit_node
    // are still compared, so hand is found, but the search goes no deeper, so ring, one level
    // lower, is not.
    const Case cases[] = {{"head", head}, {"hand", hand}, {"ring", nullptr}, {"spine", spine}, {"nobody", nullptr}};
    for (const auto& c : cases) {
        auto* expected = c.found ? &c.found->transform() : nullptr;
        EXPECT_EQ(probe->Find(&hero->transform(), c.name), expected) << c.name;
    }
    // A second head is placed directly under hero, next to spine. A search that finished the spine
    // subtree before testing hero's other children would return the deeper one.
    auto* shallow = Child(hero, "head");
    EXPECT_EQ(probe->Find(&hero->transform(), "head"), &shallow->transform()) << "direct children before subtrees";
}

TEST_F(CharAppendEffectTest, AttachesEffectsThatHaveNodesAndPutsThemBack) {
    auto* a = engine::GameObject::Create("a");
    auto* b = engine::GameObject::Create("b");
    auto* c = engine::GameObject::Create("c");
    auto* home = engine::GameObject::Create("home");
    // Only a gets a parent beforehand. That gives the test one effect with a former parent and
    // one, b, without.
    a->transform().SetParent(&home->transform());
    a->transform().SetLocalPosition({1, 2, 3});
    // Three effects but two names: a goes to head, b to hand, and c has no name at its position.
    auto* effects = Effects({a, b, c}, {"head", "hand"});
    effects->SetChar(hero);
    EXPECT_EQ(a->transform().parent(), &head->transform());
    EXPECT_EQ(a->transform().localPosition(), (engine::Vector3{1, 2, 3})) << "local placement kept";
    EXPECT_EQ(b->transform().parent(), &hand->transform());
    EXPECT_EQ(c->transform().parent(), nullptr) << "no node name, no attachment";
    // The field holds the result of the last search, here that of b, and not that of the first
    // effect.
    EXPECT_EQ(effects->lastNode(), &hand->transform());

    // The former parents were recorded by SetChar, so putting effects back only makes sense after
    // it.
    effects->RecoveParent();
    EXPECT_EQ(a->transform().parent(), &home->transform());
    EXPECT_EQ(b->transform().parent(), &hand->transform()) << "a former root has no parent to go back to";

    effects->SetChar(hero);
    effects->ClearUpObjList();
    EXPECT_TRUE(effects->EffectList.empty());
    // Called once the effects are cleared, so the recorded parents must not bring them back. The
    // frame that follows leaves time for any destruction put off to its end before the children of
    // home are counted.
    effects->RecoveParent();
    RunFrames(1);
    EXPECT_EQ(home->transform().childCount(), 0) << "destroyed effects are not put back";
}

TEST_F(CharAppendEffectTest, MissingEffectsAreDroppedWithTheirNodeNamesAtCreation) {
    engine::testing::LogRecorder log;
    auto* gone = engine::GameObject::Create("gone");
    auto* kept = engine::GameObject::Create("kept");
    engine::Object::DestroyImmediate(gone);
    auto* host = engine::GameObject::Create("skill");
    host->SetActive(false);
    auto* effects = host->AddComponent<Probe>();
    // The first entry is empty and pairs with head, the second is live and pairs with hand. Both
    // lists must lose the same position; if only the effect were dropped, kept would move up and
    // be attached to head.
    effects->EffectList = {engine::Weak<engine::GameObject>(), engine::Weak<engine::GameObject>(kept)};
    effects->CharNodeNameList = {"head", "hand"};
    host->SetActive(true);
    EXPECT_EQ(effects->EffectList.size(), 1u);
    EXPECT_EQ(effects->CharNodeNameList, (std::vector<std::string>{"hand"}));
    const auto errors = log.Texts(engine::LogType::Error);
    // One missing effect gives one message, which begins its text with the name of the object that
    // holds the component, so the broken object can be found.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("skill 丢失技能挂点"), std::string::npos);
}

TEST_F(CharAppendEffectTest, ScaleOfTheParentsUpToTheRootIsCancelled) {
    auto* holder = Child(hand, "holder");
    hero->transform().SetLocalScale({2, 1, 1});
    spine->transform().SetLocalScale({4, 0, 1});
    hit->transform().SetLocalScale({1, 1, 1});
    auto* host = engine::GameObject::Create("skill");
    host->SetActive(false);
    // The parent is set while the host is still off, because the parents are collected when the
    // component is enabled. Attached later, the host would have had none to collect.
    host->transform().SetParent(&holder->transform());
    auto* effects = host->AddComponent<Probe>();
    effects->DisableScaling = true;
    host->SetActive(true);

    // The list includes the root itself, and the walk up ends there.
    EXPECT_EQ(effects->m_allDisableScalingTargetParent.size(), 5u) << "holder, hand, Hit_node, spine, hero";
    RunFrames(1);
    // The x scales of the five parents multiply to 1 * 1 * 1 * 4 * 2 = 8, and 1 / 8 is 0.125. On
    // y, spine has 0, so no division is possible.
    EXPECT_FLOAT_EQ(host->transform().localScale().x, 0.125f);
    EXPECT_EQ(host->transform().localScale().y, 1) << "a parent axis of 0 leaves the axis as it was";

}

TEST_F(CharAppendEffectTest, ADestroyedParentResetsTheScaleAndNoRootGivesNoParents) {
    auto* middle = engine::GameObject::Create("middle");
    middle->transform().SetParent(&head->transform());
    middle->transform().SetLocalScale({3, 3, 3});
    // This component wakes without a parent, so the search has to be called by hand once the
    // object has been placed under middle.
    auto* effects = engine::GameObject::Create("skill")->AddComponent<Probe>();
    effects->transform().SetParent(&middle->transform());
    // Chosen to differ from the expected result: ending at (1, 1, 1) shows a reset, neither a
    // return to the start scale nor a division by the 3 of middle.
    effects->startScale = {2, 2, 2};
    const auto parents = effects->FindAllDisableScalingTargetParents();
    // The four are middle, head, spine and hero.
    ASSERT_EQ(parents.size(), 4u);
    effects->DisableScaling = true;
    // Detached before middle is destroyed, so the effect is no longer below it and can still run
    // its frame with a dead entry among its parents.
    effects->transform().SetParent(nullptr);
    engine::Object::DestroyImmediate(middle);
    RunFrames(1);
    EXPECT_EQ(effects->transform().localScale(), (engine::Vector3{1, 1, 1}));

    auto* self = engine::GameObject::Create("self");
    self->AddComponent<ModelMaterials>();
    auto* own = self->AddComponent<Probe>();
    EXPECT_TRUE(own->FindAllDisableScalingTargetParents().empty()) << "no parent at all";
    // Now there are two parents, top and plain, but neither carries ModelMaterials. The
    // component's own object does not count as the root, so the walk runs off the top and the
    // result is empty instead of partial.
    self->transform().SetParent(&Child(engine::GameObject::Create("plain"), "top")->transform());
    EXPECT_TRUE(own->FindAllDisableScalingTargetParents().empty()) << "only this object carries ModelMaterials";
}

TEST_F(CharAppendEffectTest, UprightEffectsLoseTheirParentsRotation) {
    auto* a = engine::GameObject::Create("a");
    auto* effects = Effects({a}, {"head"});
    effects->IsRotateWithParent = false;
    // The node is turned 45 degrees about y before the effect is attached, so without correction a
    // would show that angle in the world. The per-frame step removes it, which is why a frame runs
    // before the check.
    head->transform().SetRotation(engine::Quaternion::Euler({0, 45, 0}));
    effects->SetChar(hero);
    RunFrames(1);
    EXPECT_NEAR(a->transform().rotation().eulerAngles().y, 0, 1e-3f);
}

// The line effect's shape: its own creation and per-frame steps, the enable step kept.
class LineLike final : public CharAppendEffect {
public:
    int created = 0, frames = 0;
    engine::Transform* node() const { return trans.get(); }
    engine::GameObject* character() const { return Char.get(); }

protected:
    // Neither override calls the base version, so anything the base does in these two steps is
    // left out for this class.
    void OnCreate() override { ++created; }
    void OnFrame() override { ++frames; }
};

TEST_F(CharAppendEffectTest, SubclassReplacesCreationAndFrameStepsWhileEnableStillRuns) {
    auto* holder = Child(head, "holder");
    auto* host = engine::GameObject::Create("line");
    host->SetActive(false);
    host->transform().SetParent(&holder->transform());
    auto* line = host->AddComponent<LineLike>();
    // An empty entry is what the base creation step would remove and log. Finding it still in the
    // list shows that step was replaced.
    line->EffectList = {engine::Weak<engine::GameObject>()};
    line->DisableScaling = true;
    host->SetActive(true);
    RunFrames(2);
    EXPECT_EQ(line->created, 1);
    EXPECT_EQ(line->frames, 2);
    EXPECT_EQ(line->EffectList.size(), 1u) << "the base creation step did not run";
    // The four are holder, head, spine and hero, collected on enabling although both other steps
    // are overridden.
    EXPECT_EQ(line->m_allDisableScalingTargetParent.size(), 4u) << "the enable step ran";
    // No node names are set here, and the character is remembered all the same.
    line->SetChar(hero);
    EXPECT_EQ(line->character(), hero);
}

}  // namespace
}  // namespace Qolibs::testing
