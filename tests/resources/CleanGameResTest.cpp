// Clearing the persistent resource folders together with their update signs.
#include <gtest/gtest.h>

#include <filesystem>

#include "../core/LogCapture.h"
#include "../core/ScratchGame.h"
#include "core/launch/ApplicationUtil.h"
#include "engine/io/PlayerPrefs.h"
#include "resources/AssetsUtils.h"
#include "resources/ResourceSigns.h"
#include "resources/update/ZipDownLoadManager.h"

namespace {

namespace fs = std::filesystem;
using engine::PlayerPrefs;
using Qolibs::ApplicationUtil;
using Qolibs::AssetsUtils;

class CleanGameResTest : public ::testing::Test {
protected:
    void SetUp() override {
        Qolibs::ResourceSigns::InstallForCore();
        PlayerPrefs::Open((scratch.root / "data/prefs.json").string());
        PlayerPrefs::DeleteAll();
        AssetsUtils::Instance()->AddMatchSign();
        AssetsUtils::Instance()->AddCleanResSign();
        PlayerPrefs::SetInt(Qolibs::ZipDownLoadManager::ZIP_DOWNLOADING_CORE_FILR, 1);
        scratch.Persistent("bundle.k", "x");
        Write("data/ZipGameRes/zip.bin");
    }
    void TearDown() override { PlayerPrefs::Open(""); }

    void Write(const std::string& rel) const { qotest::ScratchGame::Write(scratch.root / rel, "x"); }

    qotest::LogCapture logs;
    qotest::ScratchGame scratch;
};

TEST_F(CleanGameResTest, ClearingResourcesLeavesTheZipFolderAndItsSignsAlone) {
    ApplicationUtil::CleanGameRes(true, false);
    EXPECT_TRUE(fs::is_directory(scratch.root / "data/GameRes"));
    EXPECT_TRUE(fs::is_empty(scratch.root / "data/GameRes"));
    EXPECT_TRUE(fs::exists(scratch.root / "data/ZipGameRes/zip.bin"));
    EXPECT_FALSE(PlayerPrefs::HasKey("START_UP_MATCH_VERSION"));
    EXPECT_FALSE(PlayerPrefs::HasKey("CLEAN_GAME_RES"));
    EXPECT_TRUE(PlayerPrefs::HasKey("CLEAN_ZIP_GAME_RES"));
    EXPECT_EQ(PlayerPrefs::GetInt("ZIP_DOWNLOADING_CORE_FILR"), 1);
    EXPECT_EQ(logs.Count(engine::LogType::Log, "清理" + (scratch.root / "data").string() + "/GameRes"), 1);
}

TEST_F(CleanGameResTest, ClearingBothResetsTheZipSignAndSavesTheSignsAtOnce) {
    ApplicationUtil::CleanGameRes(true, true);
    EXPECT_TRUE(fs::is_empty(scratch.root / "data/ZipGameRes"));
    EXPECT_EQ(PlayerPrefs::GetInt("ZIP_DOWNLOADING_CORE_FILR", -1), 0);
    EXPECT_FALSE(PlayerPrefs::HasKey("CLEAN_ZIP_GAME_RES"));
    // The signs are for crash recovery: the file already holds the cleared state.
    PlayerPrefs::Open((scratch.root / "data/prefs.json").string());
    EXPECT_FALSE(PlayerPrefs::HasKey("START_UP_MATCH_VERSION"));
    EXPECT_EQ(PlayerPrefs::GetInt("ZIP_DOWNLOADING_CORE_FILR", -1), 0);
}

TEST_F(CleanGameResTest, TheFolderIsSetAsideWholeAndATreeAKillLeftAsideGoesToo) {
    // What a process killed during an earlier emptying left beside the folder.
    Write("data/GameRes.emptying/old/list.b");
    Write("data/GameRes/a/b/c.txt");
    ApplicationUtil::CleanGameRes(true, false);
    EXPECT_TRUE(fs::is_empty(scratch.root / "data/GameRes"));
    EXPECT_FALSE(fs::exists(scratch.root / "data/GameRes.emptying"));
}

TEST_F(CleanGameResTest, AMissingFolderStaysMissingAndOnlyTheSignsGo) {
    fs::remove_all(scratch.root / "data/GameRes");
    ApplicationUtil::CleanGameRes(true, false);
    EXPECT_FALSE(fs::exists(scratch.root / "data/GameRes"));
    EXPECT_FALSE(PlayerPrefs::HasKey("START_UP_MATCH_VERSION"));
}

TEST_F(CleanGameResTest, AnEditorRunNeverWipesTheProjectFolder) {
    scratch.Configure(true);
    Write("data/Assets/scene.unity3d");
    ApplicationUtil::CleanGameRes(true, true);
    EXPECT_TRUE(fs::exists(scratch.root / "data/Assets/scene.unity3d"));
}

TEST(AssetsUtilsSignsTest, CleanSignsAnswerForTheFlagsAsked) {
    PlayerPrefs::Open("");
    PlayerPrefs::DeleteAll();
    AssetsUtils* assets = AssetsUtils::Instance();
    assets->AddCleanResSign(true, false);
    EXPECT_TRUE(assets->IsHasCleanResSign(true, false));
    EXPECT_FALSE(assets->IsHasCleanResSign()) << "both asked, only one present";
    EXPECT_FALSE(assets->IsHasCleanResSign(false, false));
    assets->AddCleanResSign();
    EXPECT_TRUE(assets->IsHasCleanResSign());
    assets->DelCleanResSign(false, true);
    EXPECT_TRUE(assets->IsHasCleanResSign(true, false));
    EXPECT_FALSE(assets->IsHasCleanResSign(false, true));
}

}  // namespace
