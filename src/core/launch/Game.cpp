#include "core/launch/Game.h"

#include <exception>

#include "core/launch/ApplicationUtil.h"
#include "core/launch/CLIENT_REPORT_STEP.h"
#include "core/launch/BrowserMgr.h"
#include "core/launch/ChannelStarter.h"
#include "core/runtime/CoroutineMgr.h"
#include "core/log/DebugView.h"
#include "core/log/Debuger.h"
#include "core/launch/LanguageMgr.h"
#include "core/LaunchSeams.h"
#include "core/runtime/LoopBehaviour.h"
#include "core/script/LuaFileWatcher.h"
#include "core/script/LuaLoopTick.h"
#include "core/script/LuaModule.h"
#include "core/script/LuaProxy.h"
#include "core/io/PathUtil.h"
#include "core/runtime/ThreadMgr.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Debug.h"
#include "engine/runtime/Screen.h"
#include "engine/runtime/Switches.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"

namespace Qolibs {
namespace {
Game* gInstance = nullptr;
bool gIsRunning = false;

using enum CLIENT_REPORT_STEP;

LaunchSeams& Seams() { return LaunchSeams::Instance(); }

void Report(CLIENT_REPORT_STEP step) {
    if (Seams().reportStep) Seams().reportStep(static_cast<int>(step));
}

void Show(int index, const std::string& subStep = "") {
    if (Seams().showStep) Seams().showStep(index, subStep);
}

void RunScripts() {
    LuaProxy::CallScript("Main");
    LuaProxy::CallFunction("main");
}

engine::Routine ResetRoutine() {
    co_await engine::WaitForSecondsRealtime{1.0f};
    LuaProxy::Reset();
    RunScripts();
}
}  // namespace

Game* Game::Instance() { return gInstance; }
bool Game::IsRunning() { return gIsRunning; }
void Game::SetIsRunning(bool running) { gIsRunning = running; }

void Game::Awake() {
    if (Seams().startLogCapture) Seams().startLogCapture();
    engine::Analytics::SetEnabled(false);
    engine::Analytics::SetDeviceStatsEnabled(false);
    engine::Analytics::SetInitializeOnStartup(false);
    engine::Analytics::SetLimitUserTracking(false);
    engine::PerformanceReporting::SetEnabled(false);
    gInstance = this;
    engine::Object::DontDestroyOnLoad(gameObject());
}

void Game::OnDestroy() {
    // The handler points at this component: it must not outlive it.
    if (mLowMemorySubscribed) engine::Application::lowMemory().Unsubscribe(mLowMemoryToken);
    mLowMemorySubscribed = false;
    if (gInstance == this) gInstance = nullptr;
}

void Game::Start() {
    gIsRunning = true;
    ChannelStarter::Init([] {
        if (Seams().setDebugVisible) Seams().setDebugVisible(false);
        Debuger::Log("streamingAssetsPath：" + PathUtil::StreamingPath());
        Debuger::Log("persistentReadPath：" + PathUtil::PersistentRPath());
        Debuger::Log("persistentWritePath：" + PathUtil::PersistentWPath());
        Debuger::Log("persistentReadResPath：" + PathUtil::GetPersistentAssetsRPath(""));
        Debuger::Log("persistentWriteResPath：" + PathUtil::GetPersistentAssetsWPath(""));
    });
    if (Seams().initSdk) Seams().initSdk();
    Init();
}

void Game::Init() {
    mLaunchGO = engine::GameObject::Find("[LAUNCH]");
    CoroutineMgr::Instance().Init(mLaunchGO);
    Report(INIT_SPLASH);
    InitSplash();
    Show(1);
    Report(INIT_SCREEN);
    InitScreenSetting();
    Show(2);
    Report(INIT_MANAGER);
    InitMgrSetting();
    Show(3);
    Report(INIT_STARUP_MATCH_SIGN);
    InitStartUpMatchSign();
}

void Game::InitSplash() {
    if (Seams().initSplash) Seams().initSplash(engine::GameObject::Find("GameLaunch"));
}

void Game::InitScreenSetting() {
    engine::Screen::SetOrientation(engine::ScreenOrientation::AutoRotation);
    engine::Screen::SetAutorotateToLandscapeLeft(true);
    engine::Screen::SetAutorotateToLandscapeRight(true);
    engine::Screen::SetAutorotateToPortrait(false);
    engine::Screen::SetAutorotateToPortraitUpsideDown(false);
    engine::Screen::SetSleepTimeout(engine::SleepTimeout::NeverSleep);
    engine::Application::SetTargetFrameRate(60);
    engine::Time::SetTimeScale(1.0f);
    ApplicationUtil::SetResolutionLv(3);
    if (Seams().setResolutionLv01) Seams().setResolutionLv01(1080);
}

void Game::InitMgrSetting() {
    LoopBehaviour::SetupInstance(mLaunchGO->AddComponent<LoopBehaviour>());
    Show(2, ".1");
    if (Seams().addSdkLoop) Seams().addSdkLoop();
    Show(2, ".2");
    DebugView::SetupInstance(mLaunchGO->AddComponent<DebugView>());
    Show(2, ".3");
    // Message dispatcher, panel manager, audio manager, audio mixer, HTTP requests.
    for (int subStep = 4; subStep <= 8; ++subStep) {
        if (Seams().installManager) Seams().installManager(subStep, mLaunchGO);
        // GCC 12 reports a false -Wrestrict overlap in std::string's inlined copy here (its bug 105651).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
        Show(2, "." + std::to_string(subStep));
#pragma GCC diagnostic pop
    }
    if (Seams().setRunUpdate) Seams().setRunUpdate(IsRunUpdate);
    Show(2, ".9");
    mLowMemoryToken = engine::Application::lowMemory().Subscribe([this] { OnLowMemory(); });
    mLowMemorySubscribed = true;
    Show(2, ".10");
    LanguageMgr::Instance()->SetLanuage(DefaultLanguage);
}

void Game::InitStartUpMatchSign() {
    Show(4);
    Report(CHECK_APP_UPDATE_SIGN);
    if (Seams().checkAppUpdateSign) Seams().checkAppUpdateSign();
    Show(5);
    Report(CHECK_CLEAN_RES_SIGN);
    if (Seams().checkCleanResSign) Seams().checkCleanResSign();
    try {
        Show(6);
        if (Seams().checkStartUpMatchSign) {
            Seams().checkStartUpMatchSign([this] { StartLua(); });
        } else {
            StartLua();
        }
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string("QO_") + error.what());
        OpenInitErrorAlert();
    }
}

void Game::OpenInitErrorAlert() {
    if (!Seams().openAlert) return;
    AlertRequest alert;
    alert.title = "Notification";
    alert.text = "Initialization Error. Clearing resources...";
    alert.cancelText = "Cancel";
    alert.confirmText = "Confirm";
    alert.onCancel = [] { engine::Application::Quit(); };
    alert.onConfirm = [this] {
        ApplicationUtil::CleanGameRes(true, true);
        mLuaStarted = false;
        StartLua();
    };
    Seams().openAlert(alert);
}

void Game::StartLua() {
    // A roll-back that finishes after the start ran once must not start "main" again.
    if (mLuaStarted) return;
    mLuaStarted = true;
    Show(7);
    Report(INIT_LUA_FIRST);
    Debuger::Log("QO_开始初始化OnceSetting");
    OnceSetting();
    LuaProxy::Init();
    RunScripts();
}

void Game::OnceSetting() {
    Show(7, ".1");
    engine::Threading::SetMainThreadPriority(engine::ThreadPriority::AboveNormal);
    if (engine::Application::isMobilePlatform() && !engine::Application::isEditor()) {
        engine::Shader::SetGlobalFloat("_LightmapPowForMobile", 1.0f);
    }
    Show(7, ".2");
    Debuger::Log("QO_开始Lua Main");
}

void Game::OtherSetting(const std::string& resSplitType, std::function<void(bool)> callBack) {
    if (Seams().otherSetting) {
        Seams().otherSetting(resSplitType, std::move(callBack));
        return;
    }
    Debuger::Error("QO_OtherSetting: no asset loader is available in this build");
    if (callBack) callBack(false);
}

engine::CanvasScaler* Game::CanvasScaler() {
    if (!mCanvasScaler) mCanvasScaler = engine::Weak<engine::CanvasScaler>(gameObject()->GetComponent<engine::CanvasScaler>());
    return mCanvasScaler.get();
}

void Game::ResetGame() { CoroutineMgr::Instance().StartCoroutine(ResetRoutine()); }

void Game::OnLowMemory() {
    const engine::LuaTable table = Seams().luaSdkTable ? Seams().luaSdkTable() : engine::LuaTable{};
    if (table.IsValid()) LuaProxy::CallFunction(table, "onLowMemory", {std::string()});
}

void Game::OnApplicationQuit() {
    Debuger::Log("=======================Application Quit=======================");
    if (gIsRunning) {
        if (mLowMemorySubscribed) engine::Application::lowMemory().Unsubscribe(mLowMemoryToken);
        mLowMemorySubscribed = false;
        if (ThreadMgr* threads = ThreadMgr::Existing()) threads->Shutdown();
        if (Seams().quitTeardown) Seams().quitTeardown();
        LoopBehaviour::ClearAll();
        LuaLoopTick::Instance()->ClearAll();
        LanguageMgr::Instance()->RemoveAllEvent();
        LuaFileWatcher::StopLuaWatcher();
        LuaModule::Instance().Close();
        BrowserMgr::Instance()->ClearAll();
    }
    engine::PlayerPrefs::Save();
    gIsRunning = false;
}

}  // namespace Qolibs
