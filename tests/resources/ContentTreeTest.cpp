// The fixture content tree, built by the content tool, through the real loader and cache over
// frames of a player run.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/ComponentFactory.h"
#include "core/data/ComponentStrDict.h"
#include "engine/scene/GameObject.h"
#include "resources/bundle/ABPackLoader.h"
#include "resources/bundle/ABPackVO.h"
#include "resources/cache/GoRefHandle.h"
#include "resources/cache/ResMgr.h"
#include "support/BundleTree.h"
#include "support/ToolRun.h"

namespace {

namespace fs = std::filesystem;

class ContentTreeTest : public ::testing::Test {
protected:
    void SetUp() override {
#ifndef QO_CONTENT_TOOL
        GTEST_SKIP() << "this build has no content tool";
#else
        const fs::path built = tree.game.root / "built";
        const std::string tool = QO_CONTENT_TOOL;
        ASSERT_EQ(qotest::Shell(tool + " maps build " + QO_FIXTURES + "/content " + built.string()).status, 0);
        const fs::path package = tree.game.root / "game/assetBundle";
        fs::create_directories(package);
        for (const auto& file : fs::directory_iterator(built)) fs::copy_file(file.path(), package / file.path().filename());
        fs::remove(package / "_arts_ui.k");
        ASSERT_EQ(qotest::Shell(tool + " bundle protect --offset " + (built / "_arts_ui.k").string() + " " + (package / "_arts_ui.k").string()).status, 0);
        engine::ComponentFactory::Instance().Register<Qolibs::ComponentStrDict>("ComponentStrDict");
        loader = std::make_shared<Qolibs::ABPackLoader>();
        loader->Initialize(qotest::BundleTree::PersistentBundleFolder());
        mgr.Clear(true, true);
        mgr.SetLoader(loader);
        mgr.LoadStartupRes();
#endif
    }
    void TearDown() override {
        mgr.Clear(true, true);
        mgr.SetLoader(nullptr);
    }
    int Count(const std::string& abname) const {
        const auto vo = loader->GetAB(abname);
        return vo ? vo->RetainCount() : -1;
    }
    void Play(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            qotest::BundleTree::Frames(1);
            qotest::BundleTree::PassWallSeconds(1.0 / 60);
            loader->Tick(1.0f / 60);
            mgr.Tick(1.0f / 60);
        }
    }

    qotest::BundleTree tree;
    std::shared_ptr<Qolibs::ABPackLoader> loader;
    Qolibs::ResMgr& mgr = *Qolibs::ResMgr::Ins();
};

TEST_F(ContentTreeTest, TemplatesCarryTheirHandleAndReleaseTheirBundlesThroughTheCache) {
    EXPECT_NE(loader->GetAB("_arts_boot.k"), nullptr);  // start-up bundle, kept alive
    engine::GameObject* panel = mgr.LoadGO("arts/ui/panel.prefab");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetComponent<Qolibs::ComponentStrDict>()->GetDictValue("title"), std::optional<std::string>("Welcome"));
    EXPECT_EQ(panel->GetComponent<Qolibs::GoRefHandle>()->RefKey(), std::optional<std::string>("arts/ui/panel.prefab"));
    EXPECT_EQ(Count("_arts_ui.k"), 1);
    EXPECT_EQ(Count("_arts_common.k"), 1);  // the dependency is retained with it

    engine::Object::Destroy(panel);
    qotest::BundleTree::Frames(1);
    EXPECT_TRUE(mgr.FindEntry("arts/ui/panel.prefab")->mUnloading);
    Play(89);
    EXPECT_EQ(Count("_arts_common.k"), 1);
    // The template's 90 s run out; the next sweep (at most 30 s later) releases both bundles,
    // and an idle check at least 30 s after that closes them.
    Play(32);
    EXPECT_EQ(mgr.FindEntry("arts/ui/panel.prefab"), nullptr);
    EXPECT_LE(Count("_arts_ui.k"), 0);
    EXPECT_LE(Count("_arts_common.k"), 0);
    Play(61);
    EXPECT_EQ(loader->GetAB("_arts_ui.k"), nullptr);
    EXPECT_EQ(loader->GetAB("_arts_common.k"), nullptr);
    EXPECT_NE(loader->GetAB("_arts_boot.k"), nullptr);
}

}  // namespace
