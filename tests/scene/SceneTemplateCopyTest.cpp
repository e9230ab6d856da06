// The scene library's components through the template road in C++: the template the whole-client
// test loads, made, captured and copied. Every field the template gives must read back from the
// captured object (references as their paths), and a copy must capture exactly as its original:
// a field or reference that a table misses, or that a copy drops, shows as a difference.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/assets/ObjectTemplate.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/support/SceneFixture.h"
#include "scene/AnimTemplateTypes.h"
#include "scene/lua/wrap_scene.h"

namespace Qolibs::testing {
namespace {

using Json = nlohmann::json;

std::string SceneTemplate() {
    const auto path = std::filesystem::path(__FILE__).parent_path() / "../lua/prefabs/scene/scene.prefab";
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

const Json* ComponentOf(const Json& node, const std::string& type) {
    for (const Json& component : node.value("components", Json::array())) {
        if (component.value("type", "") == type) return &component;
    }
    return nullptr;
}

const Json* ChildOf(const Json& node, const std::string& name) {
    for (const Json& child : node.value("children", Json::array())) {
        if (child.value("name", "") == name) return &child;
    }
    return nullptr;
}

// Every component the authored node names is in the captured node with each authored field.
void ExpectAuthoredFields(const Json& authored, const Json& captured, const std::string& where) {
    for (const Json& component : authored.value("components", Json::array())) {
        const std::string type = component.value("type", "");
        const Json* written = ComponentOf(captured, type);
        ASSERT_NE(written, nullptr) << where << ": " << type << " is not written back";
        for (const auto& [key, value] : component.value("fields", Json::object()).items()) {
            EXPECT_EQ(written->at("fields").value(key, Json()), value) << where << ": " << type << "." << key;
        }
    }
    for (const Json& child : authored.value("children", Json::array())) {
        const std::string name = child.value("name", "");
        const Json* match = ChildOf(captured, name);
        ASSERT_NE(match, nullptr) << where << "/" << name;
        ExpectAuthoredFields(child, *match, where + "/" + name);
    }
}

class SceneTemplateCopyTest : public engine::testing::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        RegisterSceneLua();
        AnimTemplateTypes::Register();
    }
};

TEST_F(SceneTemplateCopyTest, EveryAuthoredFieldAndReferenceIsWrittenBackAndSurvivesACopy) {
    const std::string text = SceneTemplate();
    ASSERT_FALSE(text.empty()) << "the template beside the Lua tests";
    engine::GameObject* original = engine::ObjectTemplate("scene.prefab", text).Instantiate();
    ASSERT_NE(original, nullptr);
    const Json captured = engine::ObjectTemplate::Capture(*original);
    ExpectAuthoredFields(Json::parse(text), captured, "Scene");

    engine::GameObject* copy = engine::Object::Instantiate(original);
    ASSERT_NE(copy, nullptr);
    copy->SetName(original->name());
    const Json copied = engine::ObjectTemplate::Capture(*copy);
    EXPECT_EQ(copied, captured) << "a copy keeps every component, field and reference (as paths)";
}

}  // namespace
}  // namespace Qolibs::testing
