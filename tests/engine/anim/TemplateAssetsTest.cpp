// Asset-path fields of templates and data assets by type name.
#include <gtest/gtest.h>

#include "engine/anim/AnimationClip.h"
#include "engine/assets/DataAsset.h"
#include "engine/assets/TemplateAssets.h"
#include "engine/assets/TextAsset.h"
#include "engine/runtime/Debug.h"
#include "engine/support/LogRecorder.h"

namespace engine::testing {
namespace {

class TemplateAssetsTest : public ::testing::Test {
protected:
    // LogRecorder still counts warnings while the console is off, so the checks on log counts
    // below do not depend on console output.
    void SetUp() override { Debug::SetConsoleEnabled(false); }
    // The resolver is static state, and the lambdas installed below capture locals of the test
    // body by reference. Left in place, it would let a later test call into variables that no
    // longer exist.
    void TearDown() override { TemplateAssets::SetResolver(nullptr); }
};

TEST_F(TemplateAssetsTest, AFieldResolvesThroughTheInstalledResolverWhenItHasTheFieldsType) {
    const auto clip = std::make_shared<AnimationClip>("Idle", 1.0f, 30.0f, true);
    const auto text = std::make_shared<TextAsset>("t", "x");
    const nlohmann::json fields = {{"clip", "a/idle.anim"}, {"text", "a/t.txt"}, {"number", 3}, {"empty", ""}};
    EXPECT_EQ(TemplateAssets::Field<AnimationClip>(fields, "clip"), nullptr);  // no resolver yet

    std::vector<std::string> asked;
    TemplateAssets::SetResolver([&](const std::string& path) -> AssetPtr {
        asked.push_back(path);
        return path == "a/idle.anim" ? AssetPtr(clip) : path == "a/t.txt" ? AssetPtr(text) : nullptr;
    });
    LogRecorder log;
    EXPECT_EQ(TemplateAssets::Field<AnimationClip>(fields, "clip"), clip);
    // The path does resolve, but to a TextAsset, so the typed lookup gives null and logs the
    // single warning counted next. The successful lookup before it adds none.
    EXPECT_EQ(TemplateAssets::Field<AnimationClip>(fields, "text"), nullptr);
    EXPECT_EQ(log.Count(LogType::Warning), 1u);
    // Asking for the base type Asset rules out a type mismatch as the cause of the null. A number,
    // an empty string and a missing key are turned down before the resolver is asked, which the
    // recorded paths confirm.
    for (const char* key : {"number", "empty", "missing"}) EXPECT_EQ(TemplateAssets::Field<Asset>(fields, key), nullptr) << key;
    EXPECT_EQ(asked, (std::vector<std::string>{"a/idle.anim", "a/t.txt"}));
    clip->Destroy();
    // The shared pointer still holds the clip here, so the null comes from Destroy and not from an
    // expired object.
    EXPECT_EQ(TemplateAssets::Field<AnimationClip>(fields, "clip"), nullptr);  // dead assets resolve to nothing
}

TEST_F(TemplateAssetsTest, AnArrayFieldKeepsOneSlotPerEntryInItsAuthoredPlace) {
    const auto first = std::make_shared<TextAsset>("a", "1");
    const auto second = std::make_shared<TextAsset>("b", "2");
    const auto clip = std::make_shared<AnimationClip>("Idle", 1.0f, 30.0f, true);
    TemplateAssets::SetResolver([&](const std::string& path) -> AssetPtr {
        if (path == "a.txt") return first;
        if (path == "b.txt") return second;
        return path == "idle.anim" ? AssetPtr(clip) : nullptr;
    });
    // The five entries cover a match, a path the resolver does not know, a value that is not a
    // string, an asset of another type and a second match.
    const nlohmann::json fields = {{"list", {"a.txt", "gone.txt", 4, "idle.anim", "b.txt"}}, {"one", "a.txt"}};
    LogRecorder log;
    // Failed entries become null instead of being dropped, so b.txt stays at index 4 and code that
    // pairs slots by index keeps working.
    EXPECT_EQ(TemplateAssets::ArrayField<TextAsset>(fields, "list"),
              (std::vector<std::shared_ptr<TextAsset>>{first, nullptr, nullptr, nullptr, second}));
    EXPECT_EQ(log.Count(LogType::Warning), 1u) << "only the entry of another type warns";
    // A plain string is not treated as a list of one: it gives an empty vector, just as a missing
    // key does.
    for (const char* key : {"one", "missing"}) EXPECT_TRUE(TemplateAssets::ArrayField<TextAsset>(fields, key).empty()) << key;
}

class Stats final : public DataAsset {
public:
    // The base receives the whole field object, and hp is then read from the same JSON. Without an
    // "hp" key it is 0.
    Stats(std::string name, const nlohmann::json& fields) : DataAsset(std::move(name), "Stats", fields), hp(fields.value("hp", 0)) {}
    int hp;
};

TEST(DataAssetJson, ARegisteredTypeLoadsTypedAndAnOtherKeepsItsFields) {
    // The factory runs when FromJson meets this type name. The registration is static and is not
    // undone at the end of the test.
    DataAsset::RegisterType("Stats", [](const std::string& name, const nlohmann::json& fields) {
        return std::make_shared<Stats>(name, fields);
    });
    const auto typed = std::dynamic_pointer_cast<Stats>(DataAsset::FromJson("s.asset", R"({"type": "Stats", "fields": {"hp": 7}})"));
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->hp, 7);
    // No factory is registered for "Other", so the result is a plain DataAsset whose raw JSON
    // fields stay readable.
    const auto plain = DataAsset::FromJson("o.asset", R"({"type": "Other", "fields": {"a": 1}})");
    EXPECT_EQ(plain->typeName(), "Other");
    EXPECT_EQ(plain->fields().at("a"), 1);
    // A document without "type" throws the JSON library's exception, so callers cannot rely on a
    // null result here.
    EXPECT_THROW(DataAsset::FromJson("x.asset", R"({"fields": {}})"), nlohmann::json::exception);
}

}  // namespace
}  // namespace engine::testing
