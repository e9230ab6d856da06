// Scene-object tags, from code and from templates, and the main camera they mark.
#include <gtest/gtest.h>

#include "engine/assets/ObjectTemplate.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/support/SceneFixture.h"
#include "engine/ui/UiTemplateTypes.h"

namespace engine::testing {
namespace {

class MainCameraTest : public SceneFixture {
protected:
    // The order of calls to this helper matters: the tests expect the earliest camera that
    // qualifies to win.
    static Camera* AddCamera(const char* name, const char* tag) {
        GameObject* object = GameObject::Create(name);
        object->SetTag(tag);
        return object->AddComponent<Camera>();
    }
};

TEST_F(MainCameraTest, TheMainCameraIsTheFirstEnabledOneOnAnActiveObjectTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr) << "no camera at all";
    Camera* untagged = AddCamera("Untagged", "Untagged");
    EXPECT_EQ(Camera::main(), nullptr) << "a camera without the tag";
    Camera* disabled = AddCamera("Disabled", "MainCamera");
    disabled->SetEnabled(false);
    Camera* inactive = AddCamera("Inactive", "MainCamera");
    inactive->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr) << "a disabled camera and one on an inactive object";
    Camera* first = AddCamera("First", "MainCamera");
    Camera* second = AddCamera("Second", "MainCamera");
    // Both qualify here, and the one added earlier wins.
    EXPECT_EQ(Camera::main(), first);
    inactive->gameObject()->SetActive(true);
    EXPECT_EQ(Camera::main(), inactive) << "the earlier camera once its object is active";
    Object::DestroyImmediate(inactive->gameObject());
    // With Inactive destroyed and First disabled, Second is the only camera left that qualifies.
    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    // This camera was added before all the others, so it wins over Second although its tag came
    // last: the order is that of the cameras, not of the tagging.
    untagged->gameObject()->SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), untagged) << "a tag set later counts";
}

TEST_F(MainCameraTest, TemplatesSetTheTagAndCopiesKeepIt) {
    UiTemplateTypes::Register();
    // The child names no tag, so the check on it below would show a tag passed down from its
    // parent.
    const ObjectTemplate eye("Eye", R"({"name": "Eye", "tag": "MainCamera", "components": [{"type": "Camera"}],
                                      "children": [{"name": "Plain"}]})");
    GameObject* made = eye.Instantiate();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->tag(), "MainCamera");
    EXPECT_EQ(made->transform().GetChild(0)->gameObject()->tag(), "Untagged") << "no tag in the template";
    EXPECT_EQ(Camera::main(), made->GetComponent<Camera>());

    // While active, the original would itself be the main camera. Hiding it first means the null
    // below speaks for the copy as well.
    made->SetActive(false);
    GameObject* copy = Object::Instantiate(made);
    EXPECT_EQ(copy->tag(), "MainCamera");
    EXPECT_EQ(Camera::main(), nullptr) << "the copy of an inactive object is inactive";
}

}  // namespace
}  // namespace engine::testing
