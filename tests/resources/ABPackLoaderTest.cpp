#include "resources/bundle/ABPackLoader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/LogCapture.h"
#include "engine/assets/AssetBundle.h"
#include "resources/AssetsUtils.h"
#include "resources/bundle/ABPackFactory.h"
#include "resources/bundle/ABPackVO.h"
#include "support/BundleTree.h"

namespace {

using qotest::BundleTree;
using Where = BundleTree::Where;
using Layout = BundleTree::Layout;

class ABPackLoaderTest : public ::testing::Test {
protected:
    // main.k needs dep1.k and dep2.k; boot.k is a start-up bundle that needs dep1.k.
    void SetUp() override {
        tree.Bundle("main.k", {{"a.txt", "A"}, {"b.txt", "B"}});
        tree.Bundle("dep1.k", {{"d1.txt", "D1"}});
        tree.Bundle("dep2.k", {{"d2.txt", "D2"}}, Where::Package, Layout::Offset);
        tree.Bundle("boot.k", {{"boot.txt", "BOOT"}});
        tree.Bundle("_arts_ui_a.k", {{"ui1.txt", "U1"}});
        tree.Bundle("_arts_uix.k", {{"ui2.txt", "U2"}});
        tree.Bundle("_arts_fx.k", {{"fx.txt", "FX"}});
        Qolibs::BinaryUtil::Dictionary<std::string> paths;
        paths.Add("arts/a.txt", "main.k");
        paths.Add("arts/b.txt", "main.k");
        paths.Add("arts/missing.txt", "main.k");
        paths.Add("arts/boot.txt", "boot.k");
        paths.Add("arts/ui/1.txt", "_arts_ui_a.k");
        paths.Add("arts/uix/2.txt", "_arts_uix.k");
        paths.Add("arts/fx/fx.txt", "_arts_fx.k");
        paths.Add("arts/ghost.txt", "ghost.k");
        tree.PathMap(paths);
        Qolibs::BinaryUtil::Dictionary<Qolibs::ABundleInfoVO> relations;
        relations.Add("main.k", BundleTree::Info({"dep1.k", "dep2.k"}));
        relations.Add("boot.k", BundleTree::Info({"dep1.k"}, true));
        tree.Relations(relations);
        loader.Initialize(BundleTree::PersistentBundleFolder());
    }
    int Count(const std::string& abname) const {
        const auto vo = loader.GetAB(abname);
        return vo ? vo->RetainCount() : -1;
    }

    BundleTree tree;
    Qolibs::ABPackLoader loader;
};

TEST_F(ABPackLoaderTest, LoadsRetainTheBundleAndItsDependenciesAndIdleBundlesCloseAfterThirtySeconds) {
    EXPECT_EQ(BundleTree::TextOf(loader.Load("arts/a.txt")), "A");
    EXPECT_EQ(BundleTree::TextOf(loader.Load("arts/b.txt")), "B");
    EXPECT_EQ(Count("main.k"), 2);
    EXPECT_EQ(Count("dep1.k"), 2);
    EXPECT_EQ(Count("dep2.k"), 2);  // opened past its offset prefix

    loader.UnLoad("arts/a.txt");
    loader.UnLoad("arts/b.txt");
    loader.UnLoad("arts/b.txt");  // more releases than retains stay at 0
    EXPECT_EQ(Count("main.k"), 0);
    EXPECT_EQ(Count("dep1.k"), 0);

    BundleTree::PassWallSeconds(29.5);
    loader.CheckUnLoad(30);
    EXPECT_EQ(loader.GetLoadedCount(), 3);
    BundleTree::PassWallSeconds(0.5);
    loader.CheckUnLoad(30);
    EXPECT_EQ(loader.GetLoadedCount(), 0);
}

TEST_F(ABPackLoaderTest, TheIdleCheckRunsFromTickOnlyOnceMoreThanThirtySecondsOfTickTimeHavePassed) {
    loader.JustLoadAB("arts/a.txt");
    EXPECT_EQ(Count("main.k"), 0);
    BundleTree::PassWallSeconds(60);
    loader.Tick(30.0f);
    EXPECT_EQ(loader.GetLoadedCount(), 3);
    loader.Tick(0.01f);
    EXPECT_EQ(loader.GetLoadedCount(), 0);
}

TEST_F(ABPackLoaderTest, ReleaseAtZeroKeepsTheIdleStamp) {
    const auto vo = loader.LoadAB("main.k", false);
    const auto stamp = vo->IdleTime();
    BundleTree::PassWallSeconds(5);
    vo->Release();
    EXPECT_EQ(vo->IdleTime(), stamp);
    vo->Retain();
    vo->Release();
    EXPECT_GT(vo->IdleTime(), stamp);
}

TEST_F(ABPackLoaderTest, AMissingAssetGivesNullButKeepsItsRetainsAndUnmappedPathsDoNothing) {
    EXPECT_EQ(loader.Load("arts/missing.txt"), nullptr);
    EXPECT_EQ(Count("main.k"), 1);
    EXPECT_EQ(loader.Load("arts/unmapped.txt"), nullptr);
    EXPECT_FALSE(loader.JustLoadAB("arts/unmapped.txt"));
    loader.UnLoad("arts/unmapped.txt");
    qotest::LogCapture log;
    EXPECT_EQ(loader.Load("arts/ghost.txt"), nullptr);
    EXPECT_EQ(log.Count(engine::LogType::Warning, " load res [ghost.k] fail!!!! "), 1);
    EXPECT_EQ(loader.GetAB("ghost.k"), nullptr);
}

TEST_F(ABPackLoaderTest, StartUpBundlesAreKeptAliveOutsideTheCountAndReopenedOnEachStartUpLoad) {
    loader.LoadStartupRes();
    const auto boot = loader.GetAB("boot.k");
    ASSERT_NE(boot, nullptr);
    EXPECT_EQ(Count("dep1.k"), 1);
    const auto first = loader.Load("arts/boot.txt");
    EXPECT_EQ(BundleTree::TextOf(first), "BOOT");
    EXPECT_EQ(boot->RetainCount(), 1);  // the keep-alive open's own retain, never changed by loads
    EXPECT_EQ(Count("dep1.k"), 2);

    loader.ForceUnload(true, false);
    EXPECT_NE(loader.GetAB("boot.k"), nullptr);
    loader.LoadStartupRes();
    EXPECT_NE(loader.GetAB("boot.k"), boot);
    EXPECT_FALSE(engine::IsAlive(first));  // the first open's assets went with it
}

TEST_F(ABPackLoaderTest, ForcedUnloadsCloseIdleOrAllRetainedBundles) {
    loader.Load("arts/a.txt");
    loader.JustLoadAB("arts/fx/fx.txt");
    loader.ForceUnload(false, false);
    EXPECT_EQ(loader.GetAB("_arts_fx.k"), nullptr);
    EXPECT_NE(loader.GetAB("main.k"), nullptr);
    loader.ForceUnload(true, false);
    EXPECT_EQ(loader.GetLoadedCount(), 0);
}

TEST_F(ABPackLoaderTest, UnloadByPrefixClosesOnlyBundlesWhoseNamesStartWithIt) {
    loader.Load("arts/ui/1.txt");
    loader.Load("arts/uix/2.txt");
    loader.Load("arts/fx/fx.txt");
    loader.UnLoadABPackVO("arts/ui");
    EXPECT_EQ(loader.GetAB("_arts_ui_a.k"), nullptr);
    EXPECT_EQ(loader.GetAB("_arts_uix.k"), nullptr);
    EXPECT_NE(loader.GetAB("_arts_fx.k"), nullptr);
}

TEST(ABPackFactoryTest, PersistentCopiesWinAndBrokenOrMissingOnesFallBackToThePackage) {
    BundleTree tree;
    tree.Bundle("x.k", {{"x.txt", "package"}});
    tree.Bundle("x.k", {{"x.txt", "persistent"}}, Where::Persistent, Layout::Offset);
    tree.Bundle("y.k", {{"y.txt", "package-y"}});
    tree.Put(Where::Persistent, "y.k", "not a bundle");
    Qolibs::BinaryUtil::Dictionary<std::string> packaged;
    packaged.Add("x.txt", "x.k");
    packaged.Add("y.txt", "y.k");
    packaged.Add("only-package.txt", "x.k");
    tree.PathMap(packaged);
    Qolibs::BinaryUtil::Dictionary<std::string> persistent;
    persistent.Add("x.txt", "x.k");
    persistent.Add("y.txt", "y.k");
    tree.PathMap(persistent, Where::Persistent);

    Qolibs::ABPackLoader loader;
    loader.Initialize(BundleTree::PersistentBundleFolder());
    EXPECT_EQ(BundleTree::TextOf(loader.Load("x.txt")), "persistent");
    EXPECT_EQ(BundleTree::TextOf(loader.Load("y.txt")), "package-y");
    EXPECT_EQ(loader.Load("only-package.txt"), nullptr);  // the persistent map wins whole

    tree.Put(Where::Persistent, "ResPathMappingAB.b", "broken");
    qotest::LogCapture log;
    loader.Reset();
    EXPECT_EQ(log.Count(engine::LogType::Warning, "没有找到 [ResPathMappingAB.b] 配置信息"), 0);
    std::string abname;
    EXPECT_TRUE(loader.GetABNameByFilePath("only-package.txt", abname));
    EXPECT_FALSE(loader.GetABPackFactory()->AddABPath(BundleTree::PersistentBundleFolder()));
}

TEST(ABPackFactoryTest, TheLoadHistoryRecordsEachBundleOncePerRunWhenItsFolderExists) {
    BundleTree tree;
    std::filesystem::create_directories(tree.game.root / "data/GameRes/ABLoadHistory");
    tree.Bundle("a.k", {{"a.txt", "a"}});
    tree.Bundle("b.k", {{"b.txt", "b"}});
    Qolibs::AssetsUtils::Instance()->ParseJsonStr(R"([{"module_type":1,"startup_auto_update":0,"startup_match_version":0,"cut_in_stream":1,"whole_in_stream":1,"cut_res_list":"x","whole_res_list":""}])");
    Qolibs::ABPackFactory factory;
    factory.CreateABPackVO("a.k", nullptr);
    factory.CreateABPackVO("b.k", nullptr);
    factory.CreateABPackVO("a.k", nullptr);
    std::ifstream in(tree.game.root / "data/GameRes/ABLoadHistory/ABLoadHistory.txt");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "a.k\nb.k\n");
}

}  // namespace
