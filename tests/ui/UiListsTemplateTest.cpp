// The interface's lists, bars, layouts, raycaster, images, mesh effects, panel manager and toast,
// as one template places them: a copy of the object made keeps every component, field and
// reference (references pointing into the copy), seen as an equal capture.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "engine/assets/ObjectTemplate.h"
#include "engine/scene/GameObject.h"
#include "engine/support/SceneFixture.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTemplateTypes.h"
#include "ui/support/UiScripting.h"

namespace Qolibs {
namespace {

std::string ListsTemplate() {
    std::ifstream in(std::string(QO_LUA_TEST_LIB) + "/../prefabs/ui_lists/lists.prefab");
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void CollectTypes(const nlohmann::json& node, std::set<std::string>& types) {
    for (const auto& component : node.value("components", nlohmann::json::array())) types.insert(component["type"]);
    for (const auto& child : node.value("children", nlohmann::json::array())) CollectTypes(child, types);
}

class UiListsTemplateTest : public engine::testing::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        qotest::RegisterUiScripting();
        engine::UiTemplateTypes::Register();
        engine::Text::RegisterTemplateType();
    }
};

TEST_F(UiListsTemplateTest, ACopyKeepsEveryComponentFieldAndReference) {
    const std::string source = ListsTemplate();
    ASSERT_FALSE(source.empty());
    const engine::ObjectTemplate lists("lists.prefab", source);
    engine::GameObject* original = lists.Instantiate();
    ASSERT_NE(original, nullptr);

    nlohmann::json captured = engine::ObjectTemplate::Capture(*original);
    std::set<std::string> placed, written;
    CollectTypes(nlohmann::json::parse(source), placed);
    CollectTypes(captured, written);
    EXPECT_EQ(written, placed) << "every component of the template is written back";

    engine::GameObject* copy = engine::Object::Instantiate(original);
    ASSERT_NE(copy, nullptr);
    nlohmann::json copied = engine::ObjectTemplate::Capture(*copy);
    captured.erase("name");
    copied.erase("name");
    EXPECT_EQ(copied, captured);
}

}  // namespace
}  // namespace Qolibs
