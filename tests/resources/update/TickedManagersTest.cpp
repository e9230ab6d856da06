// The managers that step from the tick list are made, and registered with it, on the main
// thread only: the list is walked by the frame.
#include <gtest/gtest.h>

#include <thread>

#include "../../core/LogCapture.h"
#include "../../core/ScratchGame.h"
#include "core/runtime/CoroutineMgr.h"
#include "core/runtime/LoopBehaviour.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/player/Player.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "resources/download/DownloadManager.h"
#include "resources/update/ZipDownLoadManager.h"

namespace {

class TickedManagersTest : public ::testing::Test {
protected:
    // The launch object comes first, because both the loop and the coroutine manager are attached
    // to it. The tests then reach the loop through LoopBehaviour::Instance(), so it has to be set
    // before a test body runs.
    void SetUp() override {
        engine::PlayerPrefs::Open((scratch.root / "data/prefs.json").string());
        engine::Player::SetFixedStep(true);
        launch = engine::GameObject::Create("[LAUNCH]");
        Qolibs::LoopBehaviour::SetupInstance(launch->AddComponent<Qolibs::LoopBehaviour>());
        Qolibs::CoroutineMgr::Instance().Init(launch);
    }
    void TearDown() override {
        Qolibs::ZipDownLoadManager::Instance()->Shutdown();
        engine::Scene::DestroyAll();
        engine::PlayerPrefs::Open("");
    }

    qotest::LogCapture logs;
    qotest::ScratchGame scratch;
    engine::GameObject* launch = nullptr;
};

TEST_F(TickedManagersTest, TheZipFlowsInitMakesTheDownloaderBeforeItsWorkersNeedIt) {
    if (Qolibs::DownloadManager::Existing() != nullptr) GTEST_SKIP() << "an earlier test of this process made it";
    // Taken before Init, so whatever already ticks drops out of the comparison: with 3 entries
    // here, 5 are expected afterwards.
    const int ticked = Qolibs::LoopBehaviour::Instance()->GetLoopTimerCount();
    Qolibs::ZipDownLoadManager::Instance()->Init(nullptr);
    // Right after Init returns, on this thread: its fetches on worker threads find it made.
    EXPECT_NE(Qolibs::DownloadManager::Existing(), nullptr);
    EXPECT_EQ(Qolibs::LoopBehaviour::Instance()->GetLoopTimerCount(), ticked + 2) << "the zip flow and the downloader tick";
}

TEST_F(TickedManagersTest, RegisteringFromAWorkerThreadIsRefused) {
#ifdef NDEBUG
    GTEST_SKIP() << "assertions are off in this build";
#else
    // In this style the child process runs the test binary again up to the death statement instead
    // of going on from a bare fork, which matters once other threads exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Ticked : Qolibs::ILoopIns {
        void Tick(float) override {}
    };
    // The statement runs in the child, so the abort ends that process and not the test run. Its
    // error output must contain the text of the failed assertion. The join keeps `ticked` alive
    // for as long as the worker can use it.
    EXPECT_DEATH(
        {
            Ticked ticked;
            std::thread([&] { Qolibs::LoopBehaviour::Instance()->AddLoopIns(&ticked); }).join();
        },
        "IsMainThread");
#endif
}

}  // namespace
