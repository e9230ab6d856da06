// The shared update thread's component as object templates carry it.
#include <gtest/gtest.h>

#include "core/LogCapture.h"
#include "engine/assets/ComponentFactory.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "resources/pool/ThreadComponent.h"
#include "support/BundleTree.h"

namespace {

TEST(ThreadComponentTemplateTest, ATemplateCarryingItInstantiatesWithItAndWritesItBack) {
    // Must come before Instantiate, because the template names the component only by this string
    // and an unregistered type gives a warning instead of a component.
    engine::ComponentFactory::Instance().Register<Qolibs::ThreadComponent>("ThreadComponent");
    qotest::LogCapture log;
    // The component sits on a child, so the checks also cover nested objects.
    const engine::ObjectTemplate worker("worker.prefab", R"({"name": "Worker",
        "children": [{"name": "Inner", "components": [{"type": "ThreadComponent"}]}]})");
    engine::GameObject* made = worker.Instantiate();
    ASSERT_NE(made, nullptr);
    engine::GameObject* inner = made->transform().GetChild(0)->gameObject();
    EXPECT_NE(inner->GetComponent<Qolibs::ThreadComponent>(), nullptr);
    EXPECT_EQ(log.Count(engine::LogType::Warning, "unknown component type"), 0);

    // The instance gets one frame to start the thread before the check.
    qotest::BundleTree::Frames(1);
    EXPECT_TRUE(Qolibs::ThreadComponent::ThreadRunning()) << "the instance started the shared thread";
    const auto written = engine::ComponentFactory::Instance().Write(*inner->GetComponent<Qolibs::ThreadComponent>());
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(written->value("type", ""), "ThreadComponent");
    // Copies the live object rather than the template, a second way for the component to arrive.
    engine::GameObject* copy = engine::Object::Instantiate(made);
    EXPECT_NE(copy->transform().GetChild(0)->gameObject()->GetComponent<Qolibs::ThreadComponent>(), nullptr)
        << "a copy of the object carries it too";
    engine::Object::DestroyImmediate(copy);
    engine::Object::DestroyImmediate(made);
    // The thread is shared by the instances and reached through static calls, so the test stops it
    // explicitly.
    Qolibs::ThreadComponent::DestroyThread();
}

}  // namespace
