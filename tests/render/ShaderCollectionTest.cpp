// The shader registry: items keyed by their shaders' own names, duplicates logged and counted
// once, the fallback to the engine's lookup, the process-wide instance and its log lines.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Shader.h"
#include "engine/runtime/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/support/LogRecorder.h"
#include "engine/support/SceneFixture.h"
#include "render/ShaderCollection.h"

namespace Qolibs {
namespace {

using engine::LogType;
using engine::Shader;

// Wakes shader collections with prepared items and checks what they log, count and return. The
// static Find asks the process-wide collection first and then the engine's registry, while _Find
// asks a given collection. Shaders are made either outside that registry, so that only a
// collection can supply them, or registered by name, to exercise the fallback. The playing flag
// and the registry outlive a scene, so they are reset after each test.
class ShaderCollectionTest : public engine::testing::SceneFixture {
protected:
    void TearDown() override {
        engine::Application::SetIsPlaying(true);
        Shader::ResetRegistry();
        SceneFixture::TearDown();
    }
    // A collection made with `items` before it wakes, as a template makes it.
    static ShaderCollection* Make(std::vector<ShaderItem> items) {
        auto* go = engine::GameObject::Create("shaders");
        // Inactive while the items are filled in, because the collection reads them when it wakes.
        // Added to an active object, it would wake with an empty list.
        go->SetActive(false);
        auto* collection = go->AddComponent<ShaderCollection>();
        collection->m_shaders = std::move(items);
        go->SetActive(true);
        return collection;
    }
    // Gives the shader its name through its source text, so "A" becomes the file A.shader holding
    // {"name": "A"}. Building it directly leaves it out of the engine's registry.
    static std::shared_ptr<Shader> Unregistered(const std::string& name) {
        return std::make_shared<Shader>(name + ".shader", std::string("{\"name\": \"") + name + "\"}");
    }
};

TEST_F(ShaderCollectionTest, ItemsAreKeyedByTheShadersOwnNamesAndADuplicateCountsOnce) {
    const auto body = Unregistered("Role/Body");
    const auto copy = Unregistered("Role/Body");
    const auto hair = Unregistered("Role/Hair");
    engine::testing::LogRecorder log;
    // Four items but two usable shaders: the second Role/Body is a duplicate and the last item has
    // no shader. The total therefore counts items (4), and the loaded count distinct names (2).
    ShaderCollection* collection = Make({{"body", body}, {"body again", copy}, {"hair", hair}, {"missing", nullptr}});
    const auto logs = log.Texts(LogType::Log);
    ASSERT_GE(logs.size(), 2u);
    EXPECT_EQ(logs[0], "ShaderCollection.OnInitialize");
    EXPECT_EQ(logs[1], "ShaderCollection Count: 4");
    // The exact list also shows that the item without a shader is passed over with no error.
    EXPECT_EQ(log.Texts(LogType::Error), (std::vector<std::string>{"Shader Role/Body already in cache."}));
    EXPECT_EQ(collection->totalCount(), 4);
    EXPECT_EQ(collection->loadedCount(), 2);

    EXPECT_EQ(ShaderCollection::Find("Role/Body"), body) << "the first one stays";
    // The key comes from the shader and not from the item: "Role/Hair" is found, while the item's
    // label "hair" is not.
    EXPECT_EQ(ShaderCollection::Find("Role/Hair"), hair);
    EXPECT_EQ(ShaderCollection::Find("hair"), nullptr) << "an item's own name is no key";
    const auto registered = Shader::RegisterNamed("Scene/Water");
    EXPECT_EQ(ShaderCollection::Find("Scene/Water"), registered) << "else the engine's lookup";
    EXPECT_EQ(log.Count(LogType::Warning), 0u);
}

// No collection is made here, so both lookups are answered by the engine's registry. Only the
// warning depends on the playing flag.
TEST_F(ShaderCollectionTest, FindBeforeACollectionWarnsOnlyWhilePlayingAndStillAnswers) {
    const auto registered = Shader::RegisterNamed("Scene/Water");
    const struct {
        bool playing;
        std::size_t warnings;
    } cases[] = {{true, 1}, {false, 0}};
    for (const auto& c : cases) {
        engine::Application::SetIsPlaying(c.playing);
        engine::testing::LogRecorder log;
        EXPECT_EQ(ShaderCollection::Find("Scene/Water"), registered);
        EXPECT_EQ(log.Count(LogType::Warning), c.warnings) << c.playing;
        if (c.warnings > 0) {
            EXPECT_EQ(log.Texts(LogType::Warning)[0], "You should initialize ShaderCollection before use it.");
        }
    }
}

// The static Find goes through the first collection for as long as it lives. A and B are
// unregistered, so a null result means that neither that collection nor the engine knows the name.
TEST_F(ShaderCollectionTest, TheFirstLivingCollectionIsTheProcessWideOneUntilItIsDestroyed) {
    const auto a = Unregistered("A");
    const auto b = Unregistered("B");
    ShaderCollection* first = Make({{"a", a}});
    ShaderCollection* second = Make({{"b", b}});
    EXPECT_EQ(ShaderCollection::Find("A"), a);
    EXPECT_EQ(ShaderCollection::Find("B"), nullptr) << "the second keeps its own dictionary";
    EXPECT_EQ(second->_Find("B"), b);

    engine::testing::LogRecorder log;
    engine::Object::Destroy(first->gameObject());
    // The collection goes away during a frame, and its closing log line is written then.
    RunFrames(1);
    EXPECT_EQ(log.Texts(LogType::Log), (std::vector<std::string>{"ShaderCollection.OnUninitialize"}));
    // The second collection is still alive but does not move up: Find warns and returns null until
    // a newly woken collection fills the empty place.
    EXPECT_EQ(ShaderCollection::Find("A"), nullptr);
    EXPECT_EQ(log.Count(LogType::Warning), 1u) << "no living process-wide collection";
    ShaderCollection* third = Make({{"b", b}});
    EXPECT_EQ(ShaderCollection::Find("B"), b) << "a new one takes the place";
    static_cast<void>(third);
}

TEST_F(ShaderCollectionTest, DumpNamesEachItem) {
    ShaderCollection* collection = Make({{"body", Unregistered("Role/Body")}, {"gone", nullptr}});
    // Recording starts after the collection has woken, which keeps its start-up lines out of the
    // comparison.
    engine::testing::LogRecorder log;
    collection->Dump();
    // Items appear by their own labels in list order, and the one without a shader is listed and
    // counted too.
    EXPECT_EQ(log.Texts(LogType::Log), (std::vector<std::string>{"ShaderCollection dump:\nCount: 2\n[0]: body\n"
                                                                 "[1]: gone\nShaderCollection end."}));
}

}  // namespace
}  // namespace Qolibs
