// The interface's input, stepper, image, button, behaviour, decor and tween player components
// through the template the whole-client test loads: every field the template gives is read and
// written back as given, and a copy of the object made carries every component, field and
// reference (as paths into the copy) of the original.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/assets/ObjectTemplate.h"
#include "engine/scene/GameObject.h"
#include "ui/ScriptedUiFixture.h"
#include "ui/behaviour/EffectBtn.h"
#include "ui/stepper/QoNumberStepperLongPress.h"

namespace Qolibs {
namespace {

using nlohmann::json;

std::string Inputs() {
    std::ifstream in(std::string(QO_LUA_TEST_LIB) + "/../prefabs/ui_input/inputs.prefab");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Whether `written` holds everything `given` says: the keys of an object (others may be added),
// each item of a list, and equal plain values.
bool Covers(const json& written, const json& given) {
    if (given.is_object()) {
        if (!written.is_object()) return false;
        for (const auto& [key, value] : given.items()) {
            if (!written.contains(key) || !Covers(written[key], value)) return false;
        }
        return true;
    }
    if (given.is_array()) {
        if (!written.is_array() || written.size() != given.size()) return false;
        for (size_t i = 0; i < given.size(); ++i) {
            if (!Covers(written[i], given[i])) return false;
        }
        return true;
    }
    return written == given;
}

// Each component the template gives, beside the fields written back for it: the n-th component
// of a type on a node pairs with the n-th one written of that type there.
void ExpectFieldsAsGiven(const json& given, const json& written, const std::string& path) {
    const json& components = written["components"];
    std::map<std::string, size_t> seen;
    for (const json& component : given.value("components", json::array())) {
        const std::string type = component["type"];
        size_t rank = seen[type]++;
        const json* match = nullptr;
        for (const json& candidate : components) {
            if (candidate["type"] == type && rank-- == 0) {
                match = &candidate;
                break;
            }
        }
        ASSERT_NE(match, nullptr) << path << ": " << type << " is not written back";
        EXPECT_TRUE(Covers((*match)["fields"], component["fields"]))
            << path << ": " << type << " gave " << component["fields"].dump() << ", wrote " << (*match)["fields"].dump();
    }
    const json children = given.value("children", json::array());
    ASSERT_EQ(written["children"].size(), children.size()) << path;
    for (size_t i = 0; i < children.size(); ++i) {
        ExpectFieldsAsGiven(children[i], written["children"][i], path + "/" + children[i].value("name", std::string()));
    }
}

class UiInputTemplatesTest : public qotest::ScriptedUiFixture {
protected:
    void SetUp() override {
        ScriptedUiFixture::SetUp();
        root = tree.Instantiate(nullptr);
        ASSERT_NE(root, nullptr);
    }

    const engine::ObjectTemplate tree{"inputs.prefab", Inputs()};
    engine::GameObject* root = nullptr;
};

TEST_F(UiInputTemplatesTest, EveryFieldTheTemplateGivesIsReadAndWrittenBack) {
    ExpectFieldsAsGiven(json::parse(Inputs()), engine::ObjectTemplate::Capture(*root), "Inputs");
}

TEST_F(UiInputTemplatesTest, ACopyCarriesEveryComponentFieldAndReferenceIntoItself) {
    engine::GameObject* copy = engine::Object::Instantiate(root);
    const json original = engine::ObjectTemplate::Capture(*root);
    const json copied = engine::ObjectTemplate::Capture(*copy);
    EXPECT_TRUE(copied == original) << json::diff(original, copied).dump(1);
    // Equal paths could still name the original's objects: these point into the copy.
    auto* effect = copy->transform().Find("Effect")->gameObject()->GetComponent<EffectBtn>();
    EXPECT_EQ(effect->curShowEffect.get(), copy->transform().Find("Effect/Shown")->gameObject());
    auto* hold = copy->transform().Find("Hold")->gameObject()->GetComponent<QoNumberStepperLongPress>();
    EXPECT_EQ(hold->mBtnRightAddOne->gameObject(), copy->transform().Find("Hold/mBtnR")->gameObject());
}

}  // namespace
}  // namespace Qolibs
