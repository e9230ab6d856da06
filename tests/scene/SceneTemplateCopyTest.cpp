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

// The node's list under key (an empty one when it has none), by reference into the node.
const Json& ListOf(const Json& node, const char* key) {
    static const Json none = Json::array();
    const auto found = node.find(key);
    return found != node.end() ? *found : none;
}

const Json* ComponentOf(const Json& node, const std::string& type) {
    for (const Json& component : ListOf(node, "components")) {
        if (component.value("type", "") == type) return &component;
    }
    return nullptr;
}

const Json* ChildOf(const Json& node, const std::string& name) {
    for (const Json& child : ListOf(node, "children")) {
        if (child.value("name", "") == name) return &child;
    }
    return nullptr;
}

// Every component the authored node names is in the captured node with each authored field.
void ExpectAuthoredFields(const Json& authored, const Json& captured, const std::string& where) {
    for (const Json& component : ListOf(authored, "components")) {
        const std::string type = component.value("type", "");
        const Json* written = ComponentOf(captured, type);
        ASSERT_NE(written, nullptr) << where << ": " << type << " is not written back";
        const Json& fields = written->at("fields");
        const auto authoredFields = component.find("fields");
        if (authoredFields == component.end()) continue;
        for (const auto& [key, value] : authoredFields->items()) {
            EXPECT_EQ(fields.contains(key) ? fields.at(key) : Json(), value) << where << ": " << type << "." << key;
        }
    }
    for (const Json& child : ListOf(authored, "children")) {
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
    // The path registry renames the copy's paths to the next free names ("Path#1"), and every
    // reference to them follows.
    std::string copied = engine::ObjectTemplate::Capture(*copy).dump();
    for (std::size_t at; (at = copied.find("#1")) != std::string::npos;) copied.erase(at, 2);
    EXPECT_EQ(Json::parse(copied), captured) << "a copy keeps every component, field and reference (as paths)";
}

}  // namespace
}  // namespace Qolibs::testing
