// The loose-file and the zip update at once in one process, against a content server on
// loopback: both share the downloader and the client file list, and whichever ends last, the
// saved client list names every file both flows installed, with the zip flow's resume record a
// part of it. The ThreadSanitizer tree runs this too.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "../../core/LogCapture.h"
#include "../../core/ScratchGame.h"
#include "../../core/WaitFor.h"
#include "core/io/BinaryUtil.h"
#include "core/runtime/CoroutineMgr.h"
#include "core/runtime/LoopBehaviour.h"
#include "core/crypto/MD5Util.h"
#include "core/runtime/ThreadMgr.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/lua/LuaEnv.h"
#include "engine/player/Player.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "resources/download/DownloadManager.h"
#include "resources/update/FileVersionManager.h"
#include "resources/update/ResDownLoadHandler.h"
#include "resources/update/ResDownLoadManager.h"
#include "resources/update/UpdateState.h"
#include "resources/update/ZipDownLoadManager.h"
#include "../support/HttpTestServer.h"
#include "support/ToolRun.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Qolibs::FileVersionManager;
using Qolibs::ResDownLoadManager;
using Qolibs::UpdateState;
using Qolibs::ZipDownLoadManager;

// The content tool: built beside the release tests, named by QO_CONTENT_TOOL in trees without it.
std::string ContentTool() {
    if (const char* named = std::getenv("QO_CONTENT_TOOL")) return named;
#ifdef QO_CONTENT_TOOL
    return QO_CONTENT_TOOL;
#else
    return {};
#endif
}

void MakeFile(const fs::path& path, std::size_t size, const std::string& seed) {
    std::string bytes;
    while (bytes.size() < size) bytes += Qolibs::MD5Util::GetMD5ByString(seed + std::to_string(bytes.size()));
    bytes.resize(size);
    qotest::ScratchGame::Write(path, bytes);
}

// Name to file MD5 of a saved list.
std::map<std::string, std::string> Entries(const fs::path& listFile) {
    std::map<std::string, std::string> entries;
    if (auto list = Qolibs::BinaryUtil::Deserialize<Qolibs::FileVersionVo>(listFile.string())) {
        for (const auto& [name, vo] : *list) entries[name] = vo.FileMd5.value_or("");
    }
    return entries;
}

// Which flow's downloads the server holds back until the other flow has ended.
enum class Last { Zip, Loose };

class FlowsTogetherTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string tool = ContentTool();
        if (tool.empty()) GTEST_SKIP() << "this build has no content tool";
        // Two loose modules (0 and 1) and two zip packages; the new version changes every file.
        for (const char* version : {"v1", "v2"}) {
            const fs::path src = scratch.root / version;
            for (int i = 0; i < 24; ++i) {
                MakeFile(src / ("loose/a/f" + std::to_string(i) + ".txt"), 3000 + 97 * i, version);
                MakeFile(src / ("loose/b/g" + std::to_string(i) + ".txt"), 2000 + 89 * i, version);
                MakeFile(src / ("arts/t" + std::to_string(i) + ".bin"), 4000 + 61 * i, version);
                MakeFile(src / ("sound/s" + std::to_string(i) + ".bin"), 5000 + 53 * i, version);
            }
        }
        qotest::ScratchGame::Write(scratch.root / "modules.json", R"({"loose/b/": 1, "arts/": 5, "sound/": 6})");
        qotest::ScratchGame::Write(scratch.root / "packages.json", R"({"arts/": 0, "sound/": 1})");
        const auto build = [&](const char* version, const char* out, const char* code) {
            const std::string command = tool + " content build " + (scratch.root / version).string() + " " +
                                        (scratch.root / out).string() + " --version " + code + " --modules " +
                                        (scratch.root / "modules.json").string() + " --sub-zip " +
                                        (scratch.root / "packages.json").string() + " >/dev/null";
            ASSERT_EQ(qotest::Shell(command).status, 0) << command;
        };
        build("v1", "cdn1", "1000000");
        build("v2", "cdn", "1001000");
        for (const char* file : {"version.json", "VersionFileList.b"}) {
            fs::copy_file(scratch.root / "cdn1/version" / file, scratch.root / "game" / file);
        }
        server.ServeFolder(scratch.root / "cdn");
        StartClient();
    }
    void TearDown() override {
        if (!ContentTool().empty()) StopClient();
    }

    // A client with an empty persistent folder, its managers ticked by a fresh launch object.
    void StartClient() {
        fs::remove_all(scratch.root / "data");
        fs::create_directories(scratch.root / "data/GameRes");
        zipEnd.reset();
        engine::PlayerPrefs::Open((scratch.root / "data/prefs.json").string());
        engine::PlayerPrefs::DeleteAll();
        engine::Player::SetFixedStep(true);
        engine::GameObject* launch = engine::GameObject::Create("[LAUNCH]");
        Qolibs::LoopBehaviour::SetupInstance(launch->AddComponent<Qolibs::LoopBehaviour>());
        Qolibs::CoroutineMgr::Instance().Init(launch);
        // Made before the flows start, as the launch and the flows' first steps make them.
        for (Qolibs::ILoopIns* ticked : std::initializer_list<Qolibs::ILoopIns*>{
                 Qolibs::ThreadMgr::Instance(), Qolibs::DownloadManager::Instance(), ResDownLoadManager::Instance(),
                 ZipDownLoadManager::Instance()}) {
            Qolibs::LoopBehaviour::Instance()->AddLoopIns(ticked);
        }
        const engine::LuaArgs handler = lua.DoString(
            "reports = {}\n"
            "return { onResStateHandler = function(state, ...) reports[#reports + 1] = { state, ... } end }",
            "handler");
        Qolibs::ResDownLoadHandler::SetLuaHandler(std::get<engine::LuaTable>(handler.at(0)));
    }

    void StopClient() {
        Qolibs::ResDownLoadHandler::SetLuaHandler({});
        ZipDownLoadManager::Instance()->StopDownloadZip();
        ZipDownLoadManager::Instance()->Shutdown();
        Qolibs::DownloadManager::Instance()->StopDownloadExit();
        ResDownLoadManager::Instance()->StopMoveAssets();
        Qolibs::ThreadMgr::Instance()->Shutdown();
        FileVersionManager::Instance()->Clear();
        engine::Scene::DestroyAll();
        engine::PlayerPrefs::Open("");
    }

    // How often the loose-file flow reported `state` with `first` as its first argument; with
    // `whole`, only the reports whose count (the second argument) reached the total (the third).
    int Reported(UpdateState state, std::int64_t first, bool whole = false) {
        const std::string test = "r[1] == " + std::to_string(static_cast<int>(state)) + " and r[2] == " + std::to_string(first) +
                                 (whole ? " and r[3] == r[4]" : "");
        const engine::LuaArgs count =
            lua.DoString("local n = 0 for _, r in ipairs(reports) do if " + test + " then n = n + 1 end end return n", "count");
        return static_cast<int>(std::get<std::int64_t>(count.at(0)));
    }

    // Frames until `done`, with real time passing for the transfers.
    bool RunUntil(const std::function<bool()>& done) {
        return qotest::WaitFor(
            [&] {
                engine::Player::RunFrame();
                return done();
            },
            60s);
    }

    void ReadVersionsAndLists() {
        ResDownLoadManager* loose = ResDownLoadManager::Instance();
        loose->SetResCdnUrl(server.Url("/files/"));
        loose->Init();
        loose->StartReadLocalVersion();
        loose->StartReadCdnVersion(nullptr);
        ASSERT_TRUE(RunUntil([&] { return Reported(UpdateState::ReadCdnVersion, 4) > 0; }));
        loose->StartReadFileList(false);
        ASSERT_TRUE(RunUntil([&] { return Reported(UpdateState::CompareAssetVersion, 6) > 0; }));
    }

    // The zip flow's start, as the scripts make it before the loose-file differences.
    void InitZip() {
        std::optional<int> init, rsync;
        ZipDownLoadManager::Instance()->Init([&](int code) { init = code; });
        ASSERT_TRUE(RunUntil([&] { return init.has_value(); }));
        ASSERT_EQ(*init, 0);
        ZipDownLoadManager::Instance()->RsyncZipDifferentFileData([&](int code) { rsync = code; });
        ASSERT_EQ(rsync, 0);
    }

    void StartZip() {
        ZipDownLoadManager::Instance()->StartDownloadZip(nullptr, [this](int code) { zipEnd = code; },
                                                         [this](int code) { zipEnd = code; });
    }

    void Differences() {
        bool done = false;
        FileVersionManager::Instance()->CreateDifferenceList([&] { done = true; });
        ASSERT_TRUE(RunUntil([&] { return done; }));
    }

    bool LooseModuleDone(int module) { return Reported(UpdateState::DownloadFilesSuc, module) > 0; }

    // Every file of v2 installed and in the saved client list as v2 has it, and the resume
    // record a part of that list.
    void ExpectWholeList() {
        const std::map<std::string, std::string> saved = Entries(scratch.root / "data/GameRes/VersionFileList.b");
        int stale = 0;
        for (const auto& entry : fs::recursive_directory_iterator(scratch.root / "v2")) {
            if (!entry.is_regular_file()) continue;
            const std::string name = fs::relative(entry.path(), scratch.root / "v2").generic_string();
            const auto found = saved.find(name);
            if (found == saved.end() || found->second != Qolibs::MD5Util::GetMd5ByFile(entry.path().string())) ++stale;
            EXPECT_TRUE(fs::exists(scratch.root / "data/GameRes" / name)) << name << " is not installed";
        }
        EXPECT_EQ(stale, 0) << "files the saved client list lacks or names with their old version";
        const fs::path record = scratch.root / "data/ZipGameRes" / ZipDownLoadManager::LOCAL_SUCCESSFULLY_DECOMPRESSED_FILE_LIST;
        const std::map<std::string, std::string> recorded = Entries(record);
        for (const auto& [name, md5] : recorded) {
            const auto found = saved.find(name);
            EXPECT_TRUE(found != saved.end() && found->second == md5) << name << " is in the resume record, not in the client list";
        }
        EXPECT_EQ(recorded.size(), 48u) << "every packaged file validated";
    }

    qotest::LogCapture logs;
    qotest::ScratchGame scratch;
    qotest::HttpTestServer server;
    engine::LuaEnv lua;
    std::optional<int> zipEnd;
};

TEST_F(FlowsTogetherTest, WhicheverFlowEndsLastTheSavedListHoldsBoth) {
    for (const Last last : {Last::Zip, Last::Loose}) {
        SCOPED_TRACE(last == Last::Zip ? "the zip flow ends last" : "the loose-file flow ends last");
        if (last == Last::Loose) {
            StopClient();
            StartClient();
        }
        // One file of the flow to end last waits until the other flow has ended.
        server.HoldFiles(last == Last::Zip ? "vornek.1." : "loose/b/g0(");
        ReadVersionsAndLists();
        InitZip();
        Differences();
        ResDownLoadManager::Instance()->ReadyDownloadList(0, 0, {0, 1});
        StartZip();
        if (last == Last::Zip) {
            // The loose-file flow ends while a package waits.
            ASSERT_TRUE(RunUntil([&] { return LooseModuleDone(0) && LooseModuleDone(1) && server.Held() == 1; }));
            EXPECT_FALSE(zipEnd.has_value());
            server.Release();
            ASSERT_TRUE(RunUntil([&] { return zipEnd.has_value(); }));
        } else {
            // The zip flow ends while a loose file waits.
            ASSERT_TRUE(RunUntil([&] { return zipEnd.has_value() && server.Held() == 1; }));
            EXPECT_EQ(Reported(UpdateState::DownloadFilesSuc, 0), 0);
            server.Release();
            ASSERT_TRUE(RunUntil([&] { return LooseModuleDone(0) && LooseModuleDone(1); }));
        }
        EXPECT_EQ(zipEnd, 0);
        ExpectWholeList();
    }
}

TEST_F(FlowsTogetherTest, ASecondModuleAndAZipSyncDuringTheFirstModulesMoveLoseNothing) {
    ReadVersionsAndLists();
    InitZip();
    Differences();
    StartZip();
    ResDownLoadManager::Instance()->ReadyDownloadList(0, 0, {0});
    // The first module's files have all arrived: its move is about to run or running.
    ASSERT_TRUE(RunUntil([&] { return Reported(UpdateState::DownloadFiles, 0, true) > 0; }));
    ResDownLoadManager::Instance()->ReadyDownloadList(0, 0, {1});
    std::optional<int> rsync;
    ZipDownLoadManager::Instance()->RsyncZipDifferentFileData([&](int code) { rsync = code; });
    EXPECT_EQ(rsync, 0);
    ASSERT_TRUE(RunUntil([&] { return LooseModuleDone(0) && LooseModuleDone(1) && zipEnd.has_value(); }));
    EXPECT_EQ(zipEnd, 0);
    ExpectWholeList();
}

}  // namespace
