// The start-up consistency checks: each start state, clean request and interrupted update is
// repaired as expected, with the exact launch-screen sub-steps and step reports, and the finish
// runs once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "../../core/FakeProviders.h"
#include "../../core/LogCapture.h"
#include "../../core/ScratchGame.h"
#include "../../core/WaitFor.h"
#include "core/io/BinaryUtil.h"
#include "core/runtime/CoroutineMgr.h"
#include "core/data/FileVersionVo.h"
#include "core/runtime/ThreadMgr.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/player/Player.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "resources/AssetsUtils.h"
#include "resources/ResourceSigns.h"
#include "resources/update/FileVersionManager.h"
#include "resources/update/ResDownLoadManager.h"
#include "resources/update/ZipDownLoadManager.h"

namespace {

namespace fs = std::filesystem;
using engine::PlayerPrefs;

// Builds start states in a scratch folder, runs the manager's start-up checks on them and compares
// the files left, the sub-steps shown and the steps reported. The fake screen and platform feed
// the recorded lists, where sub-steps carry the index 4 for the app update check, 5 for the clean
// request and 6 for the match check. Each table test calls SetUp and TearDown itself for every
// row, on top of the framework's own calls, so both must bear repetition. The managers are
// singletons, so a row has to leave them ready for the next.
std::string Version(const std::string& packageVersion) {
    // The zip flag starts as "0", so that the match test can see a rollback turn it into "1".
    return nlohmann::json{{"packageVersion", packageVersion}, {"isNeedLoadZip", "0"}}.dump();
}

class StartUpChecksTest : public ::testing::Test {
protected:
    // Also once per table row: a fresh persistent folder and no packaged version.
    void SetUp() override {
        // Order matters: the old folder goes first and is made anew before the preferences are
        // opened on a file inside it.
        fs::remove_all(scratch.root / "data");
        fs::remove(scratch.root / "game/version.json");
        fs::create_directories(scratch.root / "data/GameRes");
        Qolibs::ResourceSigns::InstallForCore();
        PlayerPrefs::Open((scratch.root / "data/prefs.json").string());
        // Drops marks such as the interrupted zip download, which are kept as preferences.
        PlayerPrefs::DeleteAll();
        engine::Player::SetFixedStep(true);
        // TearDown destroys every scene object, so each row needs a new launch object to run
        // routines on.
        Qolibs::CoroutineMgr::Instance().Init(engine::GameObject::Create("[LAUNCH]"));
        screen.showStep = [this](int index, const std::string& subStep) {
            // Sub-steps arrive with their leading dot, so index 4 and ".1" are stored as "4.1".
            steps.push_back(std::to_string(index) + subStep);
        };
        platform.reportStep = [this](Qolibs::CLIENT_REPORT_STEP step) { reports.push_back(static_cast<int>(step)); };
        // This file and the record below mark the two folders: whichever is gone afterwards tells
        // which folder was emptied.
        scratch.Persistent("plain.txt", "x");
        Write("data/ZipGameRes/" + std::string(Qolibs::ZipDownLoadManager::LOCAL_SUCCESSFULLY_DECOMPRESSED_FILE_LIST), "r");
    }
    void TearDown() override {
        Qolibs::FileVersionManager::Instance()->Clear();
        engine::Scene::DestroyAll();
        PlayerPrefs::Open("");
    }

    void Write(const std::string& rel, const std::string& bytes) const { qotest::ScratchGame::Write(scratch.root / rel, bytes); }
    bool Exists(const std::string& rel) const { return fs::exists(scratch.root / rel); }
    std::string Steps(int index) const {
        std::string text;
        for (const std::string& step : steps) {
            // The dot in the prefix keeps index 1 from matching "11.2". Cutting one character
            // assumes a single-digit index, which holds for the 4, 5 and 6 used here: "4.10"
            // becomes ".10 ".
            if (step.starts_with(std::to_string(index) + ".")) text += step.substr(1) + " ";
        }
        return text;
    }
    // Runs CheckStartUpMatchSign to its finish; the number of finishes after a few more frames.
    int RunMatchCheck() {
        int finished = 0;
        Manager()->CheckStartUpMatchSign([&] { ++finished; });
        // Routines advance with the frames, but nothing ticks ThreadMgr in this fixture, so the
        // loop does it by hand. An ASSERT cannot be used here because the function returns a
        // value.
        EXPECT_TRUE(qotest::WaitFor([&] {
            engine::Player::RunFrame();
            Qolibs::ThreadMgr::Instance()->Tick(0);
            return finished > 0;
        }));
        // A finish that is wrongly called again gets five more frames to show up, and the count
        // would then exceed 1.
        for (int frame = 0; frame < 5; ++frame) engine::Player::RunFrame();
        return finished;
    }
    static Qolibs::ResDownLoadManager* Manager() { return Qolibs::ResDownLoadManager::Instance(); }

    qotest::LogCapture logs;
    qotest::ScratchGame scratch;
    qotest::FakePlatform platform;
    qotest::FakeScreen screen;
    std::vector<std::string> steps;
    std::vector<int> reports;
};

struct AppUpdateCase {
    const char* name;
    std::optional<std::string> persistent;  // the persistent "version.json"; none: absent
    std::optional<std::string> staged;      // the staged server version file; none: absent
    bool cleared;                           // both folders emptied
    // Not simply the opposite of cleared: with nothing staged, the record goes although the game
    // folder stays.
    bool recordKept;                        // the zip record of decompressed files stays
    // Compared with Steps as one string, so the order and the space after the last sub-step count
    // too.
    const char* subSteps;
};

TEST_F(StartUpChecksTest, ThePackageAndTheStagedServerVersionDecideWhatIsCleared) {
    const std::string packaged = "2000000";
    // The package is 2000000. A persistent 1999999, or one that cannot be read as a number,
    // empties the folders, while an equal or absent one does not. A staged 1005000 has major 1,
    // below the package's 2, and clears as well; 2001000 shares the major and keeps everything. An
    // unreadable staged file clears nothing, unlike an unreadable persistent one.
    const AppUpdateCase cases[] = {
        {"persistent older", Version("1999999"), std::nullopt, true, false, ".1 .2 .3 .4 .5 .50 .100 "},
        {"persistent unreadable", std::string("not json"), std::nullopt, true, false, ".1 .2 .5 .50 .100 "},
        {"persistent version not a number", Version("x"), std::nullopt, true, false, ".1 .2 .3 .5 .50 .100 "},
        {"persistent equal, nothing staged", Version("2000000"), std::nullopt, false, false, ".1 .2 .3 .4 .6 .7 .14 .50 .100 "},
        {"persistent absent, nothing staged", std::nullopt, std::nullopt, false, false, ".1 .6 .7 .14 .50 .100 "},
        {"staged server major lower", Version("2000000"), Version("1005000"), true, false,
         ".1 .2 .3 .4 .6 .7 .8 .9 .10 .11 .12 .13 .50 .100 "},
        {"staged server major equal", Version("2000000"), Version("2001000"), false, true,
         ".1 .2 .3 .4 .6 .7 .8 .9 .10 .11 .12 .50 .100 "},
        {"staged server unreadable", Version("2000000"), std::string("{"), false, true, ".1 .2 .3 .4 .6 .7 .8 .9 .10 .50 .100 "},
    };
    for (const AppUpdateCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Run again for each row, the first included, because the previous row may have emptied
        // the folders or changed the versions.
        SetUp();
        scratch.Packaged("version.json", Version(packaged));
        if (c.persistent) scratch.Persistent("version.json", *c.persistent);
        if (c.staged) scratch.Persistent("server_version.json", *c.staged);
        // SetUp leaves the recorded steps alone, so those of the previous row are dropped here.
        steps.clear();
        Manager()->CheckAppUpdateSign();
        EXPECT_EQ(Exists("data/GameRes/plain.txt"), !c.cleared);
        // Clearing must leave an empty folder behind, not remove it.
        EXPECT_TRUE(fs::is_directory(scratch.root / "data/GameRes"));
        EXPECT_EQ(Exists("data/ZipGameRes/local_successfully_decompressed_file_list.b"), c.recordKept);
        EXPECT_EQ(Steps(4), c.subSteps);
        TearDown();
    }
}

TEST_F(StartUpChecksTest, ACleanRequestClearsOnlyTheFoldersItNames) {
    struct Case {
        bool gameRes, zipRes;
        const char* subSteps;
    };
    // Sub-step .3 appears once as soon as either folder is named; a request that names neither
    // stops at .2.
    for (const Case c : {Case{false, false, ".1 .2 "}, Case{true, false, ".1 .2 .3 "}, Case{false, true, ".1 .2 .3 "},
                         Case{true, true, ".1 .2 .3 "}}) {
        SCOPED_TRACE(std::to_string(c.gameRes) + std::to_string(c.zipRes));
        SetUp();
        Qolibs::AssetsUtils::Instance()->AddCleanResSign(c.gameRes, c.zipRes);
        steps.clear();
        Manager()->CheckCleanResSign();
        EXPECT_EQ(Exists("data/GameRes/plain.txt"), !c.gameRes);
        EXPECT_EQ(Exists("data/ZipGameRes/local_successfully_decompressed_file_list.b"), !c.zipRes);
        // The check uses up the request, even one that names no folder, so the next start does not
        // clean again.
        EXPECT_FALSE(Qolibs::AssetsUtils::Instance()->IsHasCleanResSign());
        EXPECT_EQ(Steps(5), c.subSteps);
        TearDown();
    }
}

struct MatchCase {
    const char* name;
    bool zipCore;    // "ZIP_DOWNLOADING_CORE_FILR" is 1
    bool looseCore;  // "START_UP_MATCH_VERSION" is set
    // The exact report order: 6 comes first in every row, followed by the numbers of the path
    // taken.
    std::vector<int> reports;
    const char* subSteps;
    bool gameResEmptied;
    // The persistent version file afterwards: an emptied "GameRes" keeps the package's version
    // (1000000), a rolled-back loose-file update the hot-updated one (1001000).
    const char* versionAfter;
};

TEST_F(StartUpChecksTest, AnInterruptedUpdateIsRolledBackAndReportedAndTheFinishRunsOnce) {
    // With both marks set, the expectations equal those of the zip row: the game folder is emptied
    // and the package's version returns, with no trace of the loose-file sub-steps.
    const MatchCase cases[] = {
        {"nothing interrupted", false, false, {6, 11}, ".1 .10 .21 ", false, "1001000"},
        {"zip core download interrupted", true, false, {6, 7, 8}, ".1 .2 .3 .4 .5 .6 .7 .8 ", true, "1000000"},
        {"loose-file update interrupted", false, true, {6, 9, 10}, ".1 .10 .11 .12 .13 .14 .15 .16 .17 .18 ", false, "1001000"},
        {"both: the zip rollback wins", true, true, {6, 7, 8}, ".1 .2 .3 .4 .5 .6 .7 .8 ", true, "1000000"},
    };
    for (const MatchCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // The persistent version is newer than the package's, so the final version number tells
        // whether the hot-updated state survived.
        scratch.Packaged("version.json", Version("1000000"));
        scratch.Persistent("version.json", Version("1001000"));
        Qolibs::FileVersionVo core;
        core.Name = "core.lua";
        core.IsCoreRes = true;
        core.ZipName = "brisel.vornek.0.zip";
        Qolibs::FileVersionManager::FileDic record;
        record.Add("core.lua", core);
        // Replaces the placeholder text from SetUp, which is no serialized list, with a real
        // record of one core file.
        ASSERT_TRUE(Qolibs::BinaryUtil::Serialize(record, (scratch.root / "data/ZipGameRes/local_successfully_decompressed_file_list.b").string()));
        // The marks are set directly, as an interrupted download would leave them, without running
        // one.
        if (c.zipCore) PlayerPrefs::SetInt(Qolibs::ZipDownLoadManager::ZIP_DOWNLOADING_CORE_FILR, 1);
        if (c.looseCore) Qolibs::AssetsUtils::Instance()->AddMatchSign();
        Manager()->CheckAppUpdateSign();  // loads the client version data the rollbacks write
        // The app update check has just recorded its own output; only that of the match check is
        // to be compared.
        steps.clear();
        reports.clear();
        EXPECT_EQ(RunMatchCheck(), 1);
        EXPECT_EQ(reports, c.reports);
        EXPECT_EQ(Steps(6), c.subSteps);
        // Both marks must be gone in every row, also where both were set and only the zip rollback
        // ran.
        EXPECT_FALSE(Qolibs::ZipDownLoadManager::Instance()->IsHasMatchSign());
        EXPECT_FALSE(Qolibs::AssetsUtils::Instance()->IsHasMatchSign());
        EXPECT_EQ(Exists("data/GameRes/plain.txt"), !c.gameResEmptied);
        // Without an interruption there is no rollback, so neither the record nor the zip flag is
        // examined for the first row.
        if (c.zipCore || c.looseCore) {
            auto kept = Qolibs::BinaryUtil::Deserialize<Qolibs::FileVersionVo>(
                (scratch.root / "data/ZipGameRes/local_successfully_decompressed_file_list.b").string());
            ASSERT_TRUE(kept);
            EXPECT_FALSE(kept->ContainsKey("core.lua"));
            std::ifstream in(scratch.root / "data/GameRes/version.json");
            const auto version = nlohmann::json::parse(in, nullptr, false);
            EXPECT_EQ(version.value("isNeedLoadZip", ""), "1") << "the packages are to be loaded again";
        }
        std::ifstream in(scratch.root / "data/GameRes/version.json");
        EXPECT_EQ(nlohmann::json::parse(in, nullptr, false).value("packageVersion", ""), c.versionAfter);
        TearDown();
    }
}

}  // namespace
