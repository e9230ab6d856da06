// The tools through the template road in C++: the templates the whole-client tests load, made,
// captured and copied. A copy must capture exactly as its original (a field or reference that a
// table misses, or that a copy drops, shows as a difference), and the settings records and
// references are written back as the template gave them.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/assets/ObjectTemplate.h"
#include "engine/lua/wrap_engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/support/SceneFixture.h"
#include "engine/ui/UiTemplateTypes.h"
#include "engine/ui/lua/wrap_ui_widgets.h"
#include "scene/AnimTemplateTypes.h"
#include "scene/lua/wrap_scene.h"
#include "tools/lua/wrap_tools.h"
#include "ui/lua/wrap_ui.h"

namespace {

using Json = nlohmann::json;

// The path starts from this source file's own directory, taken from __FILE__, so
// "tubes/painter.prefab" is read from ../lua/prefabs/tubes/painter.prefab beside the tests. A file
// that cannot be opened leaves the text empty, and Json::parse then throws, which fails the test
// at the load and not later at some field.
Json Template(const std::string& relative) {
    std::ifstream in(std::filesystem::path(__FILE__).parent_path() / "../lua/prefabs" / relative);
    std::stringstream text;
    text << in.rdbuf();
    return Json::parse(text.str());
}

// Equal, numbers within float precision: fields come back as the floats they are held in.
bool Same(const Json& a, const Json& b) {
    // Numbers go first because the library gives 2 and 2.0 different types, and the type check
    // below would call them unequal. The tolerance is absolute: 0.05 held as a float reads back as
    // about 0.0500000007 and passes.
    if (a.is_number() && b.is_number()) return std::abs(a.get<double>() - b.get<double>()) < 1e-6;
    if (a.type() != b.type() || a.size() != b.size()) return false;
    if (a.is_array()) {
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (!Same(a[i], b[i])) return false;
        }
        return true;
    }
    if (a.is_object()) {
        for (const auto& [key, value] : a.items()) {
            // The sizes are already equal, so finding each key of a in b is enough: b has no room
            // for an extra one.
            if (!b.contains(key) || !Same(value, b.at(key))) return false;
        }
        return true;
    }
    return a == b;
}

// Searches the direct children of the root, not deeper ones. The result refers into the tree, so
// the tree must outlive it. A missing child or component throws with both names in the message,
// which the test then reports.
const Json& FieldsOf(const Json& tree, const std::string& child, const std::string& type) {
    for (const Json& node : tree.at("children")) {
        if (node.at("name") != child) continue;
        for (const Json& component : node.at("components")) {
            if (component.at("type") == type) return component.at("fields");
        }
    }
    throw std::runtime_error(child + " has no " + type);
}

class ToolTemplatesCopyTest : public engine::testing::SceneFixture {
protected:
    // The registrations stand here so that they are done before a test body makes anything from a
    // template.
    void SetUp() override {
        SceneFixture::SetUp();
        engine::RegisterEngineUiLua();
        engine::RegisterEngineTextLua();
        engine::RegisterUIWidgetsLua();
        engine::RegisterEngineAnimLua();
        Qolibs::RegisterUiLua();
        Qolibs::RegisterSceneLua();
        Qolibs::RegisterToolsLua();
        engine::UiTemplateTypes::Register();
        Qolibs::AnimTemplateTypes::Register();
    }

    // Made from the template, the captured tree; a copy captures the same.
    static Json MadeAndCopied(const Json& tree) {
        engine::GameObject* original = engine::ObjectTemplate("tools.prefab", tree.dump()).Instantiate();
        EXPECT_NE(original, nullptr);
        // EXPECT_NE does not leave the function, and an ASSERT cannot be used in one that returns
        // a value. So the null JSON goes back and the callers stop on their is_null check.
        if (original == nullptr) return {};
        const Json captured = engine::ObjectTemplate::Capture(*original);
        engine::GameObject* copy = engine::Object::Instantiate(original);
        // The name is part of what is compared, so the copy takes the original's name before it is
        // captured.
        copy->SetName(original->name());
        // This comparison is exact, unlike Same: both sides are captures of held fields, so no
        // rounding lies between them.
        EXPECT_EQ(engine::ObjectTemplate::Capture(*copy), captured) << "a copy keeps every component, field and reference";
        return captured;
    }
};

TEST_F(ToolTemplatesCopyTest, ThePaintingToolsKeepTheirSettingsAndReferences) {
    const Json authored = Template("tubes/painter.prefab");
    const Json captured = MadeAndCopied(authored);
    ASSERT_FALSE(captured.is_null());
    struct Case {
        const char* child;
        const char* type;
    } cases[] = {{"Painter", "TubePainter"}, {"Demo", "TubePainterExample"}, {"Panel", "TubePainterUI"},
                 {"Paths", "SplineContainer"}, {"Paths", "SplineTubeBuilder"}, {"Tube", "TubeRenderer"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const Json& given = FieldsOf(authored, c.child, c.type);
        const Json& written = FieldsOf(captured, c.child, c.type);
        // The loop walks the authored keys, so fields that the capture adds with their own values
        // are allowed, while an authored key that is absent ends the test before at() can throw.
        for (const auto& [key, value] : given.items()) {
            ASSERT_TRUE(written.contains(key)) << key;
            EXPECT_TRUE(Same(written.at(key), value)) << key << ": " << written.at(key).dump() << " for " << value.dump();
        }
    }
}

TEST_F(ToolTemplatesCopyTest, ThePreviewToolsKeepTheirFieldsAndReferences) {
    const Json authored = Template("preview/preview.prefab");
    const Json captured = MadeAndCopied(authored);
    ASSERT_FALSE(captured.is_null());
    // A reference is captured as the name of the object it points to, so a lost one would not read
    // "Model" here.
    EXPECT_EQ(FieldsOf(captured, "Model", "ObjRotate").at("animator"), "Model");
    EXPECT_EQ(FieldsOf(captured, "Orbit", "CameraTest").at("cam"), "Orbit");
    EXPECT_EQ(FieldsOf(captured, "Orbit", "CameraTest").at("meshNumber"), Json::parse("[3, 3]"));
    EXPECT_EQ(FieldsOf(captured, "FightCamera", "PreviewFightAniCamera").at("m_cameraAni"), "FightCamera");
    EXPECT_EQ(FieldsOf(captured, "Generator", "SsfGenerator").at("TemTexSize"), Json::parse("[512.0, 256.0]"));
    EXPECT_EQ(FieldsOf(captured, "Shooter", "Screenshot").at("texName"), "hero");
    EXPECT_EQ(FieldsOf(captured, "Showcase", "MVShowHelp").at("AimTran"), "Model");
    EXPECT_EQ(FieldsOf(captured, "Showcase", "MVShowHelp").at("_tempobj"), "Rest");
    EXPECT_EQ(FieldsOf(captured, "Showcase", "MVShowHelp").at("rotationSpeed"), 2);
}

}  // namespace
