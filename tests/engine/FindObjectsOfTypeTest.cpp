// Finding components by type across the scene: live components on active objects, in scene
// order (roots in order, each tree depth first), derived types included.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/support/SceneFixture.h"

namespace engine::testing {
namespace {

// Builds a small tree with one marker component on each object, then checks which of them a type
// search finds as objects are hidden and destroyed. The steps build on each other: each later
// expectation depends on what was deactivated or destroyed before it.
class Marker : public MonoBehaviour {};
class DerivedMarker final : public Marker {};

std::vector<std::string> Names(const std::vector<Marker*>& found) {
    std::vector<std::string> names;
    for (const Marker* marker : found) names.push_back(marker->gameObject()->name());
    return names;
}

class FindObjectsOfTypeTest : public SceneFixture {};

TEST_F(FindObjectsOfTypeTest, LiveComponentsOnActiveObjectsInSceneOrder) {
    auto* first = GameObject::Create("first");
    auto* child = GameObject::Create("first/child");
    auto* grandchild = GameObject::Create("first/child/grandchild");
    auto* second = GameObject::Create("second");
    auto* hidden = GameObject::Create("hidden");
    auto* gone = GameObject::Create("gone");
    child->transform().SetParent(&first->transform());
    grandchild->transform().SetParent(&child->transform());
    // Added out of scene order on purpose, with the child's marker last of all, so a search that
    // returned components in order of addition would fail.
    for (GameObject* object : {second, grandchild, first, hidden, gone}) object->AddComponent<Marker>();
    child->AddComponent<DerivedMarker>();
    hidden->SetActive(false);
    Object::Destroy(gone->GetComponent<Marker>());  // deferred, but already gone for the search

    EXPECT_EQ(Names(Object::FindObjectsOfType<Marker>()),
              (std::vector<std::string>{"first", "first/child", "first/child/grandchild", "second"}));
    EXPECT_EQ(Object::FindObjectOfType<DerivedMarker>(), child->GetComponent<DerivedMarker>());
    // The component on second was added earlier, but first comes earlier in the scene.
    EXPECT_EQ(Object::FindObjectOfType<Marker>()->gameObject(), first);
    // Takes the child and the grandchild out of the search too, though neither was deactivated
    // itself.
    first->SetActive(false);
    EXPECT_EQ(Names(Object::FindObjectsOfType<Marker>()), (std::vector<std::string>{"second"}));
    // The markers still left all sit on inactive objects, so the search comes back with null.
    Object::DestroyImmediate(second);
    EXPECT_EQ(Object::FindObjectOfType<Marker>(), nullptr);
}

}  // namespace
}  // namespace engine::testing
