// The interface's lists, bars, layouts, raycaster, images, mesh effects, panel manager and toast,
// as one template places them: the object made writes back every field and reference the
// template gives, and a copy of it keeps them all (references pointing into the copy), seen as
// an equal capture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/assets/ComponentFactory.h"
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

// Numbers as floats hold them: 0.002 is written back as the float nearest to it.
bool Same(const nlohmann::json& given, const nlohmann::json& written) {
    if (given.is_number() && written.is_number()) {
        return std::abs(given.get<double>() - written.get<double>()) <= 1e-6 * std::max(1.0, std::abs(given.get<double>()));
    }
    if (given.is_array() && written.is_array()) {
        if (given.size() != written.size()) return false;
        for (size_t i = 0; i < given.size(); ++i) {
            if (!Same(given[i], written[i])) return false;
        }
        return true;
    }
    return given == written;
}

// Every field the template gives to a component comes back in the capture of the object made.
void ExpectWrittenBack(const nlohmann::json& given, const nlohmann::json& captured, const std::string& path) {
    const auto none = nlohmann::json::array();
    const auto& components = captured.value("components", none);
    for (const auto& component : given.value("components", none)) {
        const std::string type = component["type"];
        const auto found = std::find_if(components.begin(), components.end(),
                                        [&](const nlohmann::json& c) { return c["type"] == type; });
        if (found == components.end()) {
            ADD_FAILURE() << path << ": " << type << " is not written back";
            continue;
        }
        const nlohmann::json fields = component.value("fields", nlohmann::json::object());
        for (const auto& [key, value] : fields.items()) {
            const auto written = (*found)["fields"].find(key);
            EXPECT_TRUE(written != (*found)["fields"].end() && Same(value, *written))
                << path << ": " << type << "." << key << " is written back as "
                << (written != (*found)["fields"].end() ? written->dump() : "nothing");
        }
    }
    const auto& children = given.value("children", none);
    const auto& capturedChildren = captured.value("children", none);
    ASSERT_EQ(children.size(), capturedChildren.size()) << path;
    for (size_t i = 0; i < children.size(); ++i) {
        ExpectWrittenBack(children[i], capturedChildren[i], path + "/" + children[i].value("name", ""));
    }
}

class UiListsTemplateTest : public engine::testing::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        qotest::RegisterUiScripting();
        engine::UiTemplateTypes::Register();
        engine::ComponentFactory::Instance().Register<engine::Text>("Text");
    }
};

TEST_F(UiListsTemplateTest, TheObjectMadeWritesBackItsFieldsAndACopyKeepsThem) {
    const std::string source = ListsTemplate();
    ASSERT_FALSE(source.empty());
    const engine::ObjectTemplate lists("lists.prefab", source);
    engine::GameObject* original = lists.Instantiate();
    ASSERT_NE(original, nullptr);

    nlohmann::json captured = engine::ObjectTemplate::Capture(*original);
    ExpectWrittenBack(nlohmann::json::parse(source), captured, original->name());

    engine::GameObject* copy = engine::Object::Instantiate(original);
    ASSERT_NE(copy, nullptr);
    nlohmann::json copied = engine::ObjectTemplate::Capture(*copy);
    captured.erase("name");
    copied.erase("name");
    EXPECT_EQ(copied, captured);
}

}  // namespace
}  // namespace Qolibs
