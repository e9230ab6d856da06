// The engine's own components through templates: the whole-client test's template, made with
// every engine type the scripts name, survives a copy with every field and reference (the
// capture of the copy equals the original's), and the fields that carry behaviour (a toggle's
// group and graphic, a slider's rectangles, an input field's placeholder, a text's size) act as
// the template says.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/PlayableDirector.h"
#include "engine/assets/ComponentFactory.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/LODGroup.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/support/LogRecorder.h"
#include "engine/support/SceneFixture.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiTemplateTypes.h"

namespace engine {
namespace {

// The macro has to expand to a string literal, since it is joined to the file name at compile
// time. A file that cannot be opened gives an empty string here, not an error.
std::string EngineTemplate() {
    std::ifstream file(QO_ENGINE_PREFABS "/all.prefab");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

class EngineTemplatesTest : public testing::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // What the script registrations add in the client, under the same names.
        UiTemplateTypes::Register();
        // The names are the type strings templates use, so they have to match the template file
        // exactly. The factory is one for the process; registering again for each test replaces a
        // name with the same type.
        auto& factory = ComponentFactory::Instance();
        factory.Register<Text>("Text");
        factory.Register<Toggle>("Toggle");
        factory.Register<Slider>("Slider");
        factory.Register<InputField>("InputField");
        factory.Register<Dropdown>("Dropdown");
        factory.Register<Image>("Image");
        factory.Register<BoxCollider>("BoxCollider");
        factory.Register<SphereCollider>("SphereCollider");
        factory.Register<CapsuleCollider>("CapsuleCollider");
        factory.Register<MeshCollider>("MeshCollider");
        factory.Register<CharacterController>("CharacterController");
        factory.Register<Rigidbody>("Rigidbody");
        factory.Register<Rigidbody2D>("Rigidbody2D");
        factory.Register<AudioSource>("AudioSource");
        factory.Register<Animator>("Animator");
        factory.Register<Animation>("Animation");
        factory.Register<PlayableDirector>("PlayableDirector");
        factory.Register<MeshRenderer>("MeshRenderer");
        factory.Register<SkinnedMeshRenderer>("SkinnedMeshRenderer");
        factory.Register<SpriteRenderer>("SpriteRenderer");
        factory.Register<LODGroup>("LODGroup");
    }

    // The path starts below the root and uses slashes for deeper levels, as in "Bar/Fill". The
    // result is dereferenced unchecked, so the part has to exist in the template.
    static GameObject& Part(GameObject& root, const char* path) { return *root.transform().Find(path)->gameObject(); }
};

TEST_F(EngineTemplatesTest, ACopyKeepsEveryFieldAndReferenceOfTheTemplate) {
    const ObjectTemplate made("all.prefab", EngineTemplate());
    GameObject* original = made.Instantiate();
    ASSERT_NE(original, nullptr);
    const nlohmann::json captured = ObjectTemplate::Capture(*original);
    // The capture holds what the template set, not only what a fresh component has.
    const auto& bar = captured["children"][4]["components"][0];
    // The indices depend on the order of the template file: the fifth child and its first
    // component. The assertion stops the test if something else has moved there, before its fields
    // are read.
    ASSERT_EQ(bar["type"], "Slider");
    // A reference is captured as a path from the root, not as a pointer, which is what lets the
    // captures of two separate object trees compare equal.
    EXPECT_EQ(bar["fields"]["fillRect"], "Bar/Fill");
    EXPECT_EQ(bar["fields"]["value"], 4);

    GameObject* copy = Object::Instantiate(original);
    EXPECT_EQ(ObjectTemplate::Capture(*copy), captured);
    // Equal captures only show equal paths, so the pointers are compared too: both sides are
    // looked up inside the copy, and a reference still aimed at the original would differ.
    EXPECT_EQ(Part(*copy, "Switch").GetComponent<Toggle>()->graphic(), Part(*copy, "Check").GetComponent<Image>())
        << "a copy's references point into the copy";
    // The group sits on the root itself, so this covers a reference that points upwards from a
    // child.
    EXPECT_EQ(Part(*copy, "Switch").GetComponent<Toggle>()->group(), copy->GetComponent<ToggleGroup>());
}

TEST_F(EngineTemplatesTest, TheWidgetsReferencesActAsTheTemplateSays) {
    const ObjectTemplate made("all.prefab", EngineTemplate());
    GameObject* root = made.Instantiate();
    ASSERT_NE(root, nullptr);
    auto* switched = Part(*root, "Switch").GetComponent<Toggle>();
    auto* other = Part(*root, "Other").GetComponent<Toggle>();
    auto* check = Part(*root, "Check").GetComponent<Image>();
    EXPECT_FALSE(check->enabled()) << "the graphic shows the toggle's state from the start";
    // One call has two effects: the toggle shows its graphic, and its group switches the other
    // toggle off. Both depend on references the template filled in.
    switched->SetIsOn(true);
    EXPECT_TRUE(check->enabled());
    EXPECT_FALSE(other->isOn()) << "turning one toggle of the group on turns the other off";

    auto* slider = Part(*root, "Bar").GetComponent<Slider>();
    // The cast relies on the fill having a RectTransform, the kind of transform that has anchors.
    const auto& fill = static_cast<const RectTransform&>(Part(*root, "Bar/Fill").transform());
    EXPECT_FLOAT_EQ(fill.anchorMax().x, 0.25f);
    // The fill's right anchor is the value's share of the range, (value - min) / (max - min). The
    // template sets the value to 4, so a minimum of 4 makes the share 0 without changing the
    // value.
    slider->SetMinValue(4);
    EXPECT_FLOAT_EQ(fill.anchorMax().x, 0) << "a new range moves the fill even where the value stays";

    auto* entry = Part(*root, "Entry").GetComponent<InputField>();
    auto* hint = Part(*root, "Entry/Hint").GetComponent<Text>();
    EXPECT_TRUE(hint->enabled());
    // The placeholder is visible only while the field is empty; a single character is enough to
    // hide it.
    entry->SetText("x");
    EXPECT_FALSE(hint->enabled());

    auto* caption = Part(*root, "Choice/Caption").GetComponent<Text>();
    EXPECT_EQ(caption->text(), "blue") << "the caption shows the option the template chose";
}

TEST_F(EngineTemplatesTest, RenderersTakeTheirShadowSettingsAndSkinQualityFromTheTemplate) {
    const ObjectTemplate made("all.prefab", EngineTemplate());
    GameObject* root = made.Instantiate();
    ASSERT_NE(root, nullptr);
    // Runs the same checks on the object made from the template and on a copy of it, so a setting
    // that is read correctly but lost in copying shows up in the second pass.
    for (GameObject* object : {root, Object::Instantiate(root)}) {
        const auto* rigid = Part(*object, "Body").GetComponent<MeshRenderer>();
        const auto* skinned = Part(*object, "Walker").GetComponent<SkinnedMeshRenderer>();
        ASSERT_TRUE(rigid && skinned);
        EXPECT_EQ(rigid->shadowCastingMode(), ShadowCastingMode::ShadowsOnly);
        EXPECT_FALSE(rigid->receiveShadows());
        EXPECT_EQ(skinned->shadowCastingMode(), ShadowCastingMode::TwoSided);
        EXPECT_TRUE(skinned->receiveShadows()) << "a missing key keeps the default";
        EXPECT_EQ(skinned->quality(), SkinQuality::Bone2);
    }
}

TEST_F(EngineTemplatesTest, FieldsOfTheWrongKindOrRangeAreRefusedWithAMessage) {
    struct Case {
        const char* type;
        const char* fields;
        // The text the warning has to contain: the component's type and the field, so that the
        // author of a template can find the bad entry.
        const char* named;
    };
    // Each row breaks one expectation: 14.7 is not whole, 1e20 is whole but too big for an int, a
    // reference or controller cannot be a number, "yes" and 1 are not booleans, one option of two
    // is not a string, a size needs three numbers, and a material list cannot be a single string.
    const Case cases[] = {
        {"Text", R"({"fontSize": 14.7})", "Text.fontSize"},
        {"Text", R"({"fontSize": 1e20})", "Text.fontSize"},
        {"Slider", R"({"fillRect": 3})", "Slider.fillRect"},
        {"Toggle", R"({"isOn": "yes"})", "Toggle.isOn"},
        {"Dropdown", R"({"options": ["a", 2]})", "Dropdown.options"},
        {"BoxCollider", R"({"size": [1, 2]})", "BoxCollider.size"},
        {"Rigidbody", R"({"constraints": 1.5})", "Rigidbody.constraints"},
        {"Animator", R"({"controller": 7})", "Animator.controller"},
        {"MeshRenderer", R"({"sharedMaterials": "a.mat"})", "MeshRenderer.sharedMaterials"},
        {"MeshRenderer", R"({"receiveShadows": 1})", "MeshRenderer.receiveShadows"},
        {"SkinnedMeshRenderer", R"({"quality": 1.5})", "SkinnedMeshRenderer.quality"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        // A new recorder for each row, so the warning counted below comes from that row alone.
        testing::LogRecorder log;
        GameObject* object = GameObject::Create("Odd");
        // Add still succeeds: a bad field costs a warning and is skipped, while the component
        // itself is attached.
        ASSERT_TRUE(ComponentFactory::Instance().Add(*object, c.type, nlohmann::json::parse(c.fields)));
        const auto warnings = log.Texts(LogType::Warning);
        // Exactly one, so a bad field is neither ignored in silence nor reported twice. The
        // assertion also guards the access to the first element below.
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(c.named), std::string::npos) << warnings[0];
    }
    GameObject* text = GameObject::Create("Text");
    ComponentFactory::Instance().Add(*text, "Text", nlohmann::json::parse(R"({"fontSize": 14.7})"));
    EXPECT_EQ(text->GetComponent<Text>()->fontSize(), 14) << "a refused size keeps the text's own";
}

}  // namespace
}  // namespace engine
