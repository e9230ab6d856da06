/*
 * Checks two loaders that hand out no assets yet still answer their callers. EditorResourceLoader
 * calls back over the following frames and honours a cancel, and its scene routine does bring a
 * scene in, while OnlyPCLoader calls back before its load call returns.
 */
#include <gtest/gtest.h>

#include "core/runtime/SnMgr.h"
#include "engine/assets/AssetBundle.h"
#include "engine/scene/GameObject.h"
#include "resources/cache/EditorResourceLoader.h"
#include "resources/cache/OnlyPCLoader.h"
#include "support/BundleTree.h"

namespace {

TEST(PlaceholderLoadersTest, TheEditorLoaderDeliversNothingOneOrTwoFramesLaterAndHonoursCancel) {
    qotest::BundleTree tree;
    Qolibs::EditorResourceLoader loader;
    std::vector<std::string> seen;
    auto record = [&](const char* tag) {
        return [&seen, tag](engine::AssetPtr asset, const Qolibs::LoadArg& arg) {
            // A delivered asset would add "+asset" to the entry, so "load:1" also proves that the
            // asset was null.
            seen.push_back(std::string(tag) + (asset ? "+asset" : "") + ":" + std::to_string(std::any_cast<int>(arg)));
        };
    };
    const auto first = loader.LoadAsync("a", record("load"), 1);
    const auto second = loader.LoadAsync("b", record("cancelled"), 2);
    loader.JustLoadAsync("c", record("bundle"), 3, true);
    EXPECT_EQ(second, first + 1);
    loader.CancelLoadAsync(second);
    EXPECT_EQ(loader.Load("a"), nullptr);
    EXPECT_TRUE(loader.JustLoadAB("a"));
    qotest::BundleTree::Frames(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"load:1"}));
    qotest::BundleTree::Frames(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"load:1", "bundle:3"}));
    EXPECT_EQ(loader.PendingCount(), 0u);  // the cancelled entry is gone too
}

TEST(PlaceholderLoadersTest, ThePlaceholderLoaderAnswersAtOnceWithNothing) {
    OnlyPCLoader* loader = OnlyPCLoader::Ins();
    int answers = 0;
    // This callback adds 1 for a null asset with an empty argument and the next adds its argument
    // 10, so 11 shows that both ran once.
    EXPECT_EQ(loader->LoadAysn("x", [&](engine::AssetPtr asset, const Qolibs::LoadArg& arg) { answers += !asset && !arg.has_value(); }), 0u);
    EXPECT_EQ(loader->LoadAysn("x", [&](engine::AssetPtr, const Qolibs::LoadArg& arg) { answers += std::any_cast<int>(arg); }, 10), 0u);
    EXPECT_EQ(answers, 11);
    EXPECT_EQ(loader->Load("x"), nullptr);
    EXPECT_EQ(loader->LoadGO("x"), nullptr);
}

}  // namespace

namespace {

TEST(PlaceholderLoadersTest, TheEditorLoadersSceneRoutineReportsEachRisingPercentageOnceThenOneHundred) {
    qotest::BundleTree tree;
    tree.Bundle("scene.k", {{"level1.unity", R"({"roots": [{"name": "EditorLevel"}]})"}});
    // The bundle holding the scene is loaded first, because the loader is then given just the name
    // "level1".
    auto bundle = engine::AssetBundle::LoadFromFile((tree.game.root / "game/assetBundle/scene.k").string());
    Qolibs::EditorResourceLoader loader;
    std::vector<float> progress;
    loader.LoadSceneAsync("level1", "", [&](float p) { progress.push_back(p); }, Qolibs::LoadSceneMode::Additive);
    qotest::BundleTree::Frames(8);
    // Eight frames pass but four values arrive: a percentage that has not risen is not reported
    // again.
    EXPECT_EQ(progress, (std::vector<float>{30, 60, 90, 100}));
    EXPECT_NE(engine::GameObject::Find("EditorLevel"), nullptr);
    bundle->Unload(true);
}

}  // namespace
