// World placement, hierarchy order, component searches and copies of live objects.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/ComponentFactory.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectMap.h"
#include "engine/scene/Transform.h"
#include "engine/support/ExpectNear.h"
#include "engine/support/SceneFixture.h"
#include "engine/ui/RectTransform.h"

namespace engine::testing {
namespace {

class TransformTest : public SceneFixture {
protected:
    // parent at (10, 0, 0), turned 90 degrees about Y, scaled 2; child at local (1, 0, 0).
    void SetUp() override {
        SceneFixture::SetUp();
        parent = &GameObject::Create("parent")->transform();
        parent->SetLocalPosition({10, 0, 0});
        parent->SetLocalEulerAngles({0, 90, 0});
        parent->SetLocalScale({2, 2, 2});
        child = &GameObject::Create("child")->transform();
        child->SetParent(parent);
        child->SetLocalPosition({1, 0, 0});
    }

    Transform* parent = nullptr;
    Transform* child = nullptr;
};

TEST_F(TransformTest, ChildrenSitInTheParentsTurnedAndScaledSpace) {
    // Turning +X by 90 degrees about Y points it at -Z; scale 2 doubles the offset.
    ExpectNear(child->position(), {10, 0, -2});
    ExpectNear(child->forward(), {1, 0, 0});
    ExpectNear(child->lossyScale(), {2, 2, 2});
    ExpectNear(child->InverseTransformPoint(child->TransformPoint({3, 4, 5})), {3, 4, 5});
    ExpectNear(parent->TransformDirection({1, 0, 0}), {0, 0, -1});
    ExpectNear(parent->TransformVector({1, 0, 0}), {0, 0, -2});

    child->SetPosition({10, 4, 0});
    ExpectNear(child->localPosition(), {0, 2, 0});
    child->SetEulerAngles({0, 90, 0});
    ExpectNear(child->localEulerAngles(), {0, 0, 0});
}

TEST_F(TransformTest, SetAnglesReadBackAsSetAndRotateTurnsAboutOwnOrWorldAxes) {
    child->SetLocalEulerAngles({0, 0, 400});
    EXPECT_EQ(child->localEulerAngles(), (Vector3{0, 0, 400}));

    Transform& turned = GameObject::Create("turned")->transform();
    turned.SetLocalEulerAngles({90, 0, 0});
    ExpectNear(turned.forward(), {0, -1, 0});
    // About its own up axis, which now points along world +Z, forward swings to +X ...
    turned.Rotate({0, 90, 0}, Space::Self);
    ExpectNear(turned.forward(), {1, 0, 0});
    ExpectNear(turned.up(), {0, 0, 1});
    // ... while about the world's Y axis a forward pointing down stays down.
    turned.SetLocalEulerAngles({90, 0, 0});
    turned.Rotate({0, 90, 0}, Space::World);
    ExpectNear(turned.forward(), {0, -1, 0});
    ExpectNear(turned.up(), {1, 0, 0});
}

TEST_F(TransformTest, LookAtFacesThePointWithUpNearTheHint) {
    Transform& looker = GameObject::Create("looker")->transform();
    looker.SetPosition({1, 2, 3});
    struct Case {
        Vector3 point, forward, right;
    };
    const Case cases[] = {
        {{1, 2, 10}, {0, 0, 1}, {1, 0, 0}},
        {{5, 2, 3}, {1, 0, 0}, {0, 0, -1}},
        {{1, 2, -4}, {0, 0, -1}, {-1, 0, 0}},
    };
    for (const Case& c : cases) {
        looker.LookAt(c.point);
        ExpectNear(looker.forward(), c.forward);
        ExpectNear(looker.right(), c.right);
        ExpectNear(looker.up(), {0, 1, 0});
    }
    // Straight up, along the hint itself: still a unit rotation facing the point.
    looker.LookAt({1, 9, 3});
    ExpectNear(looker.forward(), {0, 1, 0});
    const Quaternion q = looker.rotation();
    EXPECT_NEAR(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w, 1.0f, 1e-5f);
    // A zero direction keeps the rotation.
    looker.LookAt({1, 2, 3});
    ExpectNear(looker.forward(), {0, 1, 0});
    // Under a turned parent the world forward still points at the world point.
    child->LookAt({10, 0, 5});
    ExpectNear(child->forward(), {0, 0, 1});
    ExpectNear(child->localRotation() * Vector3::forward(), {-1, 0, 0});
}

TEST_F(TransformTest, TranslateMovesAlongOwnAxesOrTheWorlds) {
    // The parent faces +X: its own forward step of 1 is world +X, unscaled by its scale of 2.
    parent->Translate({0, 0, 1});
    ExpectNear(parent->position(), {11, 0, 0});
    parent->Translate({0, 0, 1}, Space::World);
    ExpectNear(parent->position(), {11, 0, 1});
    child->Translate({0, 0, 1});
    ExpectNear(child->position(), {12, 0, -1});
}

TEST_F(TransformTest, RotateAroundSwingsThePositionAndTurnsTheRotationAlike) {
    Transform& orbiter = GameObject::Create("orbiter")->transform();
    orbiter.SetPosition({5, 1, 4});  // one unit along +Z from the pivot
    // About world +Y a quarter turn takes +Z to +X, so the orbiter ends east of the pivot
    // and, turning with it, faces east.
    orbiter.RotateAround({5, 1, 3}, {0, 2, 0}, 90);
    ExpectNear(orbiter.position(), {6, 1, 3});
    ExpectNear(orbiter.forward(), {1, 0, 0});
    // Under a turned and scaled parent the swing is still about the world point and axis.
    child->RotateAround({10, 0, 0}, {0, 1, 0}, -90);
    ExpectNear(child->position(), {12, 0, 0});
    ExpectNear(child->forward(), {0, 0, 1});
    // A zero axis changes nothing.
    orbiter.RotateAround({0, 0, 0}, {0, 0, 0}, 45);
    ExpectNear(orbiter.position(), {6, 1, 3});
}

TEST_F(TransformTest, ReparentingKeepsLocalOrWorldPlacement) {
    child->SetParent(nullptr, true);
    ExpectNear(child->position(), {10, 0, -2});
    ExpectNear(child->eulerAngles(), {0, 90, 0});
    ExpectNear(child->localScale(), {2, 2, 2});
    child->SetParent(parent, true);
    ExpectNear(child->localPosition(), {1, 0, 0});
    ExpectNear(child->localScale(), {1, 1, 1});
    child->SetParent(nullptr);
    ExpectNear(child->position(), {1, 0, 0});
}

TEST_F(TransformTest, SiblingIndexOrdersChildrenAndRoots) {
    Transform& second = GameObject::Create("second")->transform();
    second.SetParent(parent);
    EXPECT_EQ(second.GetSiblingIndex(), 1);
    second.SetAsFirstSibling();
    EXPECT_EQ(parent->GetChild(0), &second);
    EXPECT_EQ(child->GetSiblingIndex(), 1);
    second.SetAsLastSibling();
    EXPECT_EQ(parent->GetChild(1), &second);
    second.SetSiblingIndex(-5);
    EXPECT_EQ(second.GetSiblingIndex(), 0);

    Transform& otherRoot = GameObject::Create("other")->transform();
    EXPECT_EQ(otherRoot.GetSiblingIndex(), 1);
    otherRoot.SetAsFirstSibling();
    EXPECT_EQ(parent->GetSiblingIndex(), 1);
}

// Removals leave holes that reads close up later; whatever runs between two reads, the children
// read back in the order a plain list of them would have.
TEST_F(TransformTest, ChildOrderReadsAsAListWhateverRemovalsMovesAndAddsRunBetweenReads) {
    GameObject& owner = *parent->gameObject();
    Transform& elsewhere = GameObject::Create("elsewhere")->transform();
    std::vector<GameObject*> expected{child->gameObject()};
    int made = 0;
    const auto add = [&] {
        GameObject* object = GameObject::Create(std::string("c").append(std::to_string(made++)));
        object->transform().SetParent(&owner.transform());
        expected.push_back(object);
    };
    for (int i = 0; i < 15; ++i) add();
    const auto destroy = [&](size_t at) {
        Object::DestroyImmediate(expected[at]);
        expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(at));
    };
    const auto leave = [&](size_t at) {
        expected[at]->transform().SetParent(&elsewhere);
        expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(at));
    };
    const auto move = [&](size_t at, int to) {
        GameObject* object = expected[at];
        object->transform().SetSiblingIndex(to);
        expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(at));
        expected.insert(expected.begin() + std::clamp<std::ptrdiff_t>(to, 0, std::ssize(expected)), object);
    };
    struct Step {
        const char* what;
        std::function<void()> run;
    } steps[] = {
        {"scattered children are destroyed", [&] { destroy(1), destroy(5), destroy(9); }},
        {"the first and the last leave", [&] { leave(0), leave(expected.size() - 1); }},
        {"children join between removals", [&] { destroy(2), add(), destroy(3), add(); }},
        // Past half of the list in holes, it closes up in the middle of the removals.
        {"most children go", [&] { destroy(0), destroy(1), destroy(2), destroy(3), destroy(4), destroy(0); }},
        {"children move between removals", [&] { destroy(1), move(expected.size() - 1, 0), destroy(2), move(0, 99); }},
        {"the parent becomes a rectangle while removals left holes",
         [&] { add(), add(), add(), add(), destroy(0), destroy(1), owner.AddComponent<RectTransform>(); }},
        {"a child becomes a rectangle between removals",
         [&] { add(), destroy(0), expected.back()->AddComponent<RectTransform>(), move(expected.size() - 1, 0); }},
        // Holes only before the first child close up without renumbering those left.
        {"many join and the first of them go in turn",
         [&] {
             for (int i = 0; i < 12; ++i) add();
             while (expected.size() > 5) destroy(0);
         }},
        {"after the first went, others move, leave and go",
         [&] { move(expected.size() - 1, 0), leave(1), add(), destroy(expected.size() - 2), move(1, 2); }},
        {"every child goes", [&] { while (!expected.empty()) destroy(expected.size() / 2); }},
        {"children come back", [&] { add(), add(), add(); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.run();
        const Transform& list = owner.transform();
        ASSERT_EQ(list.childCount(), static_cast<int>(expected.size()));
        for (size_t i = 0; i < expected.size(); ++i) {
            const Transform& at = expected[i]->transform();
            EXPECT_EQ(list.GetChild(static_cast<int>(i)), &at);
            EXPECT_EQ(at.GetSiblingIndex(), static_cast<int>(i));
            EXPECT_EQ(at.parent(), &list);
            EXPECT_EQ(list.Find(at.name()), &at);
        }
        EXPECT_EQ(list.GetChild(static_cast<int>(expected.size())), nullptr);
    }
}

struct Marker : Component {
    Weak<Transform> target;
    int value = 0;

    void RemapReferences(const Component& original, const ObjectMap& map) override {
        target = map.Map(static_cast<const Marker&>(original).target);
    }
};

TEST_F(TransformTest, SearchesArePreOrderAndSkipInactiveObjectsUnlessAsked) {
    // parent -> child -> deep (marked), parent -> second (marked): pre-order finds deep first.
    Transform& deep = GameObject::Create("deep")->transform();
    deep.SetParent(child);
    Transform& second = GameObject::Create("second")->transform();
    second.SetParent(parent);
    Marker* deepMarker = deep.gameObject()->AddComponent<Marker>();
    Marker* secondMarker = second.gameObject()->AddComponent<Marker>();
    EXPECT_EQ(parent->GetComponentInChildren<Marker>(), deepMarker);
    child->gameObject()->SetActive(false);
    EXPECT_EQ(parent->GetComponentInChildren<Marker>(), secondMarker);
    EXPECT_EQ(parent->GetComponentInChildren<Marker>(true), deepMarker);
    EXPECT_EQ(deep.GetComponentInParent<Marker>(), nullptr);
    EXPECT_EQ(deep.GetComponentInParent<Marker>(true), deepMarker);
    EXPECT_EQ(second.GetComponentInParent<Transform>(), &second);
}

TEST_F(TransformTest, InstantiatedCopiesPointInsideTheirOwnTree) {
    ComponentFactory::Instance().Register(
        "Marker",
        [](GameObject& target, const nlohmann::json& fields) {
            target.AddComponent<Marker>()->value = fields.value("value", 0);
        },
        [](Component& component) -> std::optional<nlohmann::json> {
            const auto* marker = dynamic_cast<const Marker*>(&component);
            if (!marker) return std::nullopt;
            return nlohmann::json{{"value", marker->value}};
        });
    Transform& outside = GameObject::Create("outside")->transform();
    Marker* inner = parent->gameObject()->AddComponent<Marker>();
    inner->target = child;
    inner->value = 7;
    Marker* outer = child->gameObject()->AddComponent<Marker>();
    outer->target = &outside;

    Transform& holder = GameObject::Create("holder")->transform();
    holder.SetLocalPosition({0, 100, 0});
    GameObject* kept = GameObject::Instantiate(parent->gameObject(), &holder, true);
    GameObject* local = GameObject::Instantiate(parent->gameObject(), &holder);
    GameObject* root = GameObject::Instantiate(child->gameObject());

    auto* copy = kept->GetComponent<Marker>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->value, 7);
    EXPECT_EQ(copy->target.get(), kept->transform().GetChild(0));
    EXPECT_EQ(kept->transform().GetChild(0)->gameObject()->GetComponent<Marker>()->target.get(), &outside);
    ExpectNear(kept->transform().position(), {10, 0, 0});
    ExpectNear(kept->transform().GetChild(0)->position(), {10, 0, -2});
    ExpectNear(local->transform().position(), {10, 100, 0});
    EXPECT_EQ(root->transform().parent(), nullptr);
    ExpectNear(root->transform().position(), {10, 0, -2});
    EXPECT_EQ(GameObject::Instantiate(nullptr), nullptr);
}

}  // namespace
}  // namespace engine::testing
