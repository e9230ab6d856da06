#include <gtest/gtest.h>

#include <any>

#include "core/LogCapture.h"
#include "engine/assets/TextAsset.h"
#include "engine/scene/GameObject.h"
#include "resources/bundle/ABPackLoader.h"
#include "resources/bundle/ABPackVO.h"
#include "support/BundleTree.h"

namespace {

using qotest::BundleTree;
using Where = BundleTree::Where;
using Layout = BundleTree::Layout;

struct Answer {
    std::string text;
    int arg = 0;
};

class ABPackLoaderAsyncTest : public ::testing::Test {
protected:
    void SetUp() override {
        tree.Bundle("main.k", {{"a.txt", "A"}, {"b.txt", "B"}, {"c.txt", "C"}});
        tree.Bundle("dep1.k", {{"d1.txt", "D1"}});
        tree.Bundle("dep2.k", {{"d2.txt", "D2"}});
        tree.Bundle("solo.k", {{"s.txt", "S"}}, Where::Package, Layout::Offset);
        tree.Bundle("boot.k", {{"boot.txt", "BOOT"}});
        tree.Bundle("scene.k", {{"level1.unity", R"({"roots": [{"name": "LevelRoot"}]})"}});
        Qolibs::BinaryUtil::Dictionary<std::string> paths;
        for (const char* name : {"a", "b", "c"}) paths.Add(std::string("arts/") + name + ".txt", "main.k");
        paths.Add("arts/s.txt", "solo.k");
        paths.Add("arts/boot.txt", "boot.k");
        paths.Add("scenes/level1.unity", "scene.k");
        tree.PathMap(paths);
        Qolibs::BinaryUtil::Dictionary<Qolibs::ABundleInfoVO> relations;
        relations.Add("main.k", BundleTree::Info({"dep1.k", "dep2.k"}));
        relations.Add("boot.k", BundleTree::Info({}, true));
        tree.Relations(relations);
        loader.Initialize(BundleTree::PersistentBundleFolder());
    }
    Qolibs::LoadCallback Recorder() {
        return [this](engine::AssetPtr asset, const Qolibs::LoadArg& arg) {
            const auto* text = dynamic_cast<const engine::TextAsset*>(asset.get());
            answers.push_back({text ? text->text() : "<null>", arg.has_value() ? std::any_cast<int>(arg) : -1});
        };
    }
    int Count(const std::string& abname) const {
        const auto vo = loader.GetAB(abname);
        return vo ? vo->RetainCount() : -1;
    }
    void Settle(int frames = 20) {
        for (int i = 0; i < frames; ++i) {
            BundleTree::Frames(1);
            loader.Tick(1.0f / 60);
        }
    }

    BundleTree tree;
    Qolibs::ABPackLoader loader;
    std::vector<Answer> answers;
};

TEST_F(ABPackLoaderAsyncTest, RequestsForOneBundleShareOneOpenAndEachGetsItsOwnAnswer) {
    const auto sa = loader.LoadAsync("arts/a.txt", Recorder(), 1);
    const auto sb = loader.LoadAsync("arts/b.txt", Recorder(), 2);
    const auto sc = loader.LoadAsync("arts/c.txt", Recorder(), 3);
    EXPECT_NE(sa, 0u);
    EXPECT_NE(sa, sb);
    EXPECT_NE(sb, sc);
    // dep1.k is in flight; dep2.k and main.k wait, each once.
    EXPECT_EQ(loader.GetLoadingCount(), 2);
    Settle();
    ASSERT_EQ(answers.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(answers[static_cast<std::size_t>(i)].text, std::string(1, static_cast<char>('A' + i)));
        EXPECT_EQ(answers[static_cast<std::size_t>(i)].arg, i + 1);
    }
    EXPECT_EQ(Count("main.k"), 3);
    // The dependencies were queued by the first request only and retained once.
    EXPECT_EQ(Count("dep1.k"), 1);
    EXPECT_EQ(Count("dep2.k"), 1);
    EXPECT_FALSE(loader.IsAsyncing());
}

TEST_F(ABPackLoaderAsyncTest, ACancelledRequestIsNotAnsweredButStillRetainsItsBundle) {
    loader.LoadAsync("arts/a.txt", Recorder(), 1);
    const auto sb = loader.LoadAsync("arts/b.txt", Recorder(), 2);
    loader.CancelLoadAsync(sb);
    loader.CancelLoadAsync(sb);  // a second cancel changes nothing
    Settle();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].text, "A");
    EXPECT_EQ(Count("main.k"), 2);
}

TEST_F(ABPackLoaderAsyncTest, ARequestMadeWhileAnotherBundleIsInFlightWaitsForItsLastAnswer) {
    loader.LoadAsync("arts/s.txt", Recorder(), 1);
    loader.LoadAsync("arts/boot.txt", Recorder(), 2);
    EXPECT_EQ(loader.GetLoadingCount(), 1);
    Settle();
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0].text, "S");
    EXPECT_EQ(answers[1].text, "BOOT");
}

TEST_F(ABPackLoaderAsyncTest, ASynchronousLoadTakesOverAPendingOpenOnce) {
    loader.LoadAsync("arts/s.txt", Recorder(), 1);
    qotest::LogCapture log;
    EXPECT_EQ(dynamic_cast<engine::TextAsset*>(loader.Load("arts/s.txt").get())->text(), "S");
    const auto taken = loader.GetAB("solo.k");
    Settle();
    EXPECT_EQ(log.Count(engine::LogType::Warning, "尝试同步加载已经处于异步加载中的包solo.k，将强制改为同步加载"), 1);
    EXPECT_EQ(loader.GetAB("solo.k"), taken);
    EXPECT_EQ(Count("solo.k"), 2);
    EXPECT_EQ(log.Count(engine::LogType::Warning, "异步加载相同资源"), 0);
}

TEST_F(ABPackLoaderAsyncTest, BundleOnlyAndKeepAliveRequestsAreAnsweredAtOnceWhenNothingIsInFlight) {
    loader.LoadAB("solo.k", false);
    loader.JustLoadAsync("arts/s.txt", Recorder(), 7, true);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].text, "<null>");
    EXPECT_EQ(Count("solo.k"), 1);

    loader.LoadStartupRes();
    EXPECT_EQ(loader.JustLoadAsync("arts/boot.txt", Recorder(), 8, true), 0u);
    EXPECT_EQ(answers.size(), 2u);
    EXPECT_EQ(loader.LoadAsync("arts/boot.txt", Recorder(), 9), 0u);
    Settle(2);
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[2].text, "BOOT");
    EXPECT_EQ(answers[2].arg, 9);

    loader.LoadAsync("arts/unmapped.txt", Recorder(), 10);
    EXPECT_EQ(answers.back().arg, 10);
}

TEST_F(ABPackLoaderAsyncTest, ABundleThatCannotOpenAnswersEveryWaitingRequestWithNull) {
    tree.Put(Where::Package, "solo.k", "broken");
    qotest::LogCapture log;
    loader.LoadAsync("arts/s.txt", Recorder(), 1);
    loader.LoadAsync("arts/s.txt", Recorder(), 2);
    Settle();
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[1].text, "<null>");
    EXPECT_EQ(answers[1].arg, 2);
    EXPECT_EQ(log.Count(engine::LogType::Warning, "异步加载资源 solo.k 失败"), 1);
}

TEST_F(ABPackLoaderAsyncTest, SceneLoadsReportWholePercentagesBelowNinetyThenOneHundred) {
    std::vector<float> progress;
    loader.LoadSceneAsync("level1", "scenes/level1.unity", [&](float p) { progress.push_back(p); }, Qolibs::LoadSceneMode::Additive);
    Settle();
    EXPECT_EQ(progress, (std::vector<float>{0, 30, 60, 100}));
    EXPECT_NE(engine::GameObject::Find("LevelRoot"), nullptr);
    EXPECT_EQ(Count("scene.k"), 1);

    std::vector<float> unload;
    loader.UnLoadSceneAsync("level1", "scenes/level1.unity", [&](float p) { unload.push_back(p); });
    Settle(3);
    EXPECT_EQ(unload, (std::vector<float>{100}));
    EXPECT_EQ(engine::GameObject::Find("LevelRoot"), nullptr);
    EXPECT_EQ(Count("scene.k"), 1);  // the scene's bundle stays retained

    qotest::LogCapture log;
    progress.clear();
    loader.LoadSceneAsync("nowhere", "scenes/nowhere.unity", [&](float p) { progress.push_back(p); }, Qolibs::LoadSceneMode::Single);
    EXPECT_EQ(progress, (std::vector<float>{100}));
    EXPECT_EQ(log.Count(engine::LogType::Warning, "没有scenes/nowhere.unity对应的ab包"), 1);
}

}  // namespace

namespace {

TEST(ABPackFactoryAsyncTest, ABrokenPersistentCopyFallsBackToThePackageOnTheAsynchronousRoadToo) {
    qotest::BundleTree tree;
    tree.Bundle("x.k", {{"x.txt", "package"}});
    tree.Put(qotest::BundleTree::Where::Persistent, "x.k", "not a bundle");
    tree.Bundle("y.k", {{"y.txt", "persistent"}}, qotest::BundleTree::Where::Persistent, qotest::BundleTree::Layout::Offset);
    Qolibs::BinaryUtil::Dictionary<std::string> paths;
    paths.Add("x.txt", "x.k");
    paths.Add("y.txt", "y.k");
    tree.PathMap(paths);
    Qolibs::ABPackLoader loader;
    loader.Initialize(qotest::BundleTree::PersistentBundleFolder());
    std::vector<std::string> got;
    auto record = [&](engine::AssetPtr asset, const Qolibs::LoadArg&) {
        const auto* text = dynamic_cast<const engine::TextAsset*>(asset.get());
        got.push_back(text ? text->text() : "<null>");
    };
    loader.LoadAsync("x.txt", record, {});
    loader.LoadAsync("y.txt", record, {});
    for (int i = 0; i < 20; ++i) {
        qotest::BundleTree::Frames(1);
        loader.Tick(1.0f / 60);
    }
    EXPECT_EQ(got, (std::vector<std::string>{"package", "persistent"}));
}

}  // namespace

namespace {

TEST(ABPackFactoryAsyncTest, WithoutALaunchObjectToRunRoutinesRequestsAreAnsweredWithNullAndTheQueueMovesOn) {
    qotest::BundleTree tree;
    tree.Bundle("x.k", {{"x.txt", "x"}});
    Qolibs::BinaryUtil::Dictionary<std::string> paths;
    paths.Add("x.txt", "x.k");
    tree.PathMap(paths);
    Qolibs::ABPackLoader loader;
    loader.Initialize(qotest::BundleTree::PersistentBundleFolder());
    engine::Object::DestroyImmediate(engine::GameObject::Find("[LAUNCH]"));
    qotest::LogCapture log;
    int nulls = 0;
    auto record = [&](engine::AssetPtr asset, const Qolibs::LoadArg&) { nulls += asset == nullptr; };
    loader.LoadAsync("x.txt", record, {});
    loader.LoadAsync("x.txt", record, {});
    loader.Tick(0.1f);
    EXPECT_EQ(nulls, 2);
    EXPECT_FALSE(loader.IsAsyncing());
    EXPECT_GE(log.Count(engine::LogType::Error, "CoroutineMgr instance is not setup"), 1);
}

}  // namespace
