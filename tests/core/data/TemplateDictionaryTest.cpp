/*
 * Takes a component with a serializable dictionary through a full template cycle: JSON to object,
 * object back to JSON, and that JSON to a second object. The component type must be registered
 * first, since the template names it only as text.
 */
#include <gtest/gtest.h>

#include "engine/assets/ComponentFactory.h"
#include "core/data/ComponentStrDict.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace {

TEST(TemplateDictionaryTest, TemplatesRebuildDictionariesOnLoadAndMirrorThemOnCapture) {
    engine::ComponentFactory::Instance().Register<Qolibs::ComponentStrDict>("ComponentStrDict");
    // Four keys against three values: the second "a" and the null key cannot become entries.
    const engine::ObjectTemplate panel("panel.prefab", R"({
        "name": "Panel",
        "components": [{"type": "ComponentStrDict",
                        "fields": {"m_serialDict": {"m_keys": ["a", "b", "a", null], "m_values": ["1", "2", "3"]}}}],
        "children": [{"name": "Label", "active": false, "position": [0, 2, 0]}]})");
    engine::GameObject* go = panel.Instantiate();
    auto* dict = go->GetComponent<Qolibs::ComponentStrDict>();
    ASSERT_NE(dict, nullptr);
    EXPECT_EQ(dict->GetDictValue("a"), std::optional<std::string>("1"));
    EXPECT_EQ(dict->GetDictValue("b"), std::optional<std::string>("2"));
    EXPECT_EQ(dict->m_serialDict.m_tempKeys.size(), 2u);  // the repeated key and the null key

    const nlohmann::json captured = engine::ObjectTemplate::Capture(*go);
    const auto& stored = captured["components"][0]["fields"]["m_serialDict"];
    EXPECT_EQ(stored["m_keys"], nlohmann::json::parse(R"(["a", "b", "a", null])"));
    // The set-aside keys keep their places here because they already came last, but their values
    // return as empty text, so the "3" is not preserved.
    EXPECT_EQ(stored["m_values"], nlohmann::json::parse(R"(["1", "2", "", ""])"));
    EXPECT_EQ(captured["children"][0]["name"], "Label");
    EXPECT_EQ(captured["children"][0]["active"], false);

    // The captured tree is itself a template that makes the same object.
    const engine::ObjectTemplate again("again.prefab", captured.dump());
    engine::GameObject* copy = again.Instantiate();
    EXPECT_EQ(copy->GetComponent<Qolibs::ComponentStrDict>()->GetDictValue("b"), std::optional<std::string>("2"));
    // The child's inactive state has to survive both the capture and the second load.
    EXPECT_FALSE(copy->transform().GetChild(0)->gameObject()->activeSelf());
    engine::Scene::DestroyAll();
}

}  // namespace
