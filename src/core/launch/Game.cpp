/*
 * Boots the client and shuts it down again. Awake publishes the instance, then Start brings up the
 * channel and the SDK and runs the splash, screen, manager and update-check steps in that order.
 * The last step leads to StartLua, directly or through the update checks' callback, and from there
 * the scripts are in control. Providers are optional: a null one is skipped and the boot goes on.
 * Quitting undoes the set-up only while the running flag is set.
 */
#include "core/launch/Game.h"

#include <exception>

#include "core/launch/ApplicationUtil.h"
#include "core/launch/CLIENT_REPORT_STEP.h"
#include "core/launch/BrowserMgr.h"
#include "core/launch/ChannelStarter.h"
#include "core/runtime/CoroutineMgr.h"
#include "core/log/DebugView.h"
#include "core/log/Debuger.h"
#include "core/launch/ILaunchScreen.h"
#include "core/launch/IOtherSetting.h"
#include "core/launch/IPlatformServices.h"
#include "core/launch/IResourceSigns.h"
#include "core/launch/IScreenResolution.h"
#include "core/launch/IToast.h"
#include "core/launch/IUiServices.h"
#include "core/launch/IUpdateChecks.h"
#include "core/launch/LanguageMgr.h"
#include "core/launch/QuitTeardown.h"
#include "core/log/LogManager.h"
#include "core/runtime/LoopBehaviour.h"
#include "core/script/LuaFileWatcher.h"
#include "core/script/LuaLoopTick.h"
#include "core/script/LuaModule.h"
#include "core/script/LuaProxy.h"
#include "core/io/PathUtil.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Debug.h"
#include "engine/runtime/Screen.h"
#include "engine/render/Shader.h"
#include "engine/runtime/Switches.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"

namespace Qolibs {
namespace {
// Set in Awake and cleared in OnDestroy; it does not own the component.
Game* gInstance = nullptr;
// Guards the teardown: Start raises it and OnApplicationQuit lowers it, so a second quit only logs
// and saves the preferences.
bool gIsRunning = false;

using enum CLIENT_REPORT_STEP;

void Report(CLIENT_REPORT_STEP step) {
    if (IPlatformServices* platform = IPlatformServices::Installed()) platform->ReportStep(step);
}

void Show(int index, const std::string& subStep = "") {
    if (ILaunchScreen* screen = ILaunchScreen::Installed()) screen->ShowStep(index, subStep);
}

// Says at the start which providers this build lacks, rather than at their first use.
void ReportMissingProviders() {
    // The returned pointers are dropped on purpose: with a LaunchProvider slot, reading it while
    // empty is what logs the absence.
    IPlatformServices::Installed();
    IUpdateChecks::Installed();
    IOtherSetting::Installed();
    ILaunchScreen::Installed();
    IToast::Installed();
    IScreenResolution::Installed();
    IResourceSigns::Installed();
    IUiServices::Installed();
}

// Shared by the first start and by a reset; the script "Main" is run before the function "main" is
// called.
void RunScripts() {
    LuaProxy::CallScript("Main");
    LuaProxy::CallFunction("main");
}

// Calls RunScripts and not StartLua, so a reset neither depends on mLuaStarted nor repeats
// OnceSetting.
engine::Routine ResetRoutine() {
    // Real time, so the one-second wait also ends when the time scale is 0.
    co_await engine::WaitForSecondsRealtime{1.0f};
    LuaProxy::Reset();
    RunScripts();
}
}  // namespace

Game* Game::Instance() { return gInstance; }
bool Game::IsRunning() { return gIsRunning; }
void Game::SetIsRunning(bool running) { gIsRunning = running; }

void Game::Awake() {
    if (LogManager::captureAtLaunch) LogManager::Instance()->Start();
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
    // Another Game may have taken the slot in its own Awake; destroying this one must not clear
    // that pointer.
    if (gInstance == this) gInstance = nullptr;
}

void Game::Start() {
    gIsRunning = true;
    ReportMissingProviders();
    ChannelStarter::Init([] {
        if (ILaunchScreen* screen = ILaunchScreen::Installed()) screen->SetDebugVisible(false);
        Debuger::Log("streamingAssetsPath：" + PathUtil::StreamingPath());
        Debuger::Log("persistentReadPath：" + PathUtil::PersistentRPath());
        Debuger::Log("persistentWritePath：" + PathUtil::PersistentWPath());
        Debuger::Log("persistentReadResPath：" + PathUtil::GetPersistentAssetsRPath(""));
        Debuger::Log("persistentWriteResPath：" + PathUtil::GetPersistentAssetsWPath(""));
    });
    // Comes before Init, whose manager step adds the SDK's tick through AddSdkLoop.
    if (IPlatformServices* platform = IPlatformServices::Installed()) platform->InitSdk();
    Init();
}

// Each step is reported before its work and shown on screen after it, so when a step fails, the
// last report names the step that was under way. The launch object must be found first, because
// the coroutine runner and the managers are attached to it.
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
    if (ILaunchScreen* screen = ILaunchScreen::Installed()) screen->InitSplash(engine::GameObject::Find("GameLaunch"));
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
    if (IScreenResolution* resolution = IScreenResolution::Installed()) resolution->SetResolutionLv01(1080);
}

void Game::InitMgrSetting() {
    LoopBehaviour::SetupInstance(mLaunchGO->AddComponent<LoopBehaviour>());
    // The index stays 2 through all the sub-steps, since Init shows 3 only after this method
    // returns.
    Show(2, ".1");
    if (IPlatformServices* platform = IPlatformServices::Installed()) platform->AddSdkLoop();
    Show(2, ".2");
    DebugView::SetupInstance(mLaunchGO->AddComponent<DebugView>());
    Show(2, ".3");
    // Message dispatcher, panel manager, audio manager, audio mixer, HTTP requests.
    ILaunchScreen* screen = ILaunchScreen::Installed();
    // Sub-step 4 installs its manager and then shows ".4", and so on up to ".8"; the text
    // therefore names the last manager finished, not the one in progress.
    for (int subStep = 4; subStep <= 8; ++subStep) {
        if (screen != nullptr) screen->InstallManager(subStep, mLaunchGO);
        // GCC 12 reports a false -Wrestrict overlap in std::string's inlined copy here (its bug 105651).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
        Show(2, "." + std::to_string(subStep));
#pragma GCC diagnostic pop
    }
    // Must be handed over before InitStartUpMatchSign runs the checks that this setting concerns.
    if (IUpdateChecks* checks = IUpdateChecks::Installed()) checks->SetRunUpdate(IsRunUpdate);
    Show(2, ".9");
    mLowMemoryToken = engine::Application::lowMemory().Subscribe([this] { OnLowMemory(); });
    // This flag, not the token's value, tells whether there is a subscription to remove; both
    // OnDestroy and OnApplicationQuit test and clear it, so it is removed once.
    mLowMemorySubscribed = true;
    Show(2, ".10");
    LanguageMgr::Instance()->SetLanuage(DefaultLanguage);
}

void Game::InitStartUpMatchSign() {
    IUpdateChecks* checks = IUpdateChecks::Installed();
    Show(4);
    Report(CHECK_APP_UPDATE_SIGN);
    if (checks != nullptr) checks->CheckAppUpdateSign();
    Show(5);
    Report(CHECK_CLEAN_RES_SIGN);
    if (checks != nullptr) checks->CheckCleanResSign();
    // Covers the match check and a StartLua that runs inside it. If the callback comes later,
    // after a roll-back, this handler is no longer on the stack and does not catch its errors. The
    // two checks above are outside it as well.
    try {
        Show(6);
        if (checks != nullptr) {
            checks->CheckStartUpMatchSign([this] { StartLua(); });
        } else {
            // Without update checks there is nothing to wait for, so the scripts start at once.
            StartLua();
        }
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string("QO_") + error.what());
        OpenInitErrorAlert();
    }
}

void Game::OpenInitErrorAlert() {
    ILaunchScreen* screen = ILaunchScreen::Installed();
    // With no screen to ask on, the error stays logged and no recovery is tried.
    if (screen == nullptr) return;
    AlertRequest alert;
    alert.title = "Notification";
    alert.text = "Initialization Error. Clearing resources...";
    alert.cancelText = "Cancel";
    alert.confirmText = "Confirm";
    alert.onCancel = [] { engine::Application::Quit(); };
    alert.onConfirm = [this] {
        ApplicationUtil::CleanGameRes(true, true);
        // StartLua may have set the flag before it failed; unless it is cleared here, the retry
        // would return at once.
        mLuaStarted = false;
        StartLua();
    };
    screen->OpenAlert(alert);
}

void Game::StartLua() {
    // A roll-back that finishes after the start ran once must not start "main" again.
    if (mLuaStarted) return;
    // Set before the work, so a failure part-way leaves it true until the alert's confirm action
    // clears it.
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
    if (IOtherSetting* setup = IOtherSetting::Installed()) {
        // From here the provider is responsible for calling callBack, which has been moved away.
        setup->OtherSetting(resSplitType, std::move(callBack));
        return;
    }
    Debuger::Error("QO_OtherSetting: no asset loader is available in this build");
    // The caller still gets an answer, so a script waiting for the result is not left hanging; an
    // empty callback is tolerated.
    if (callBack) callBack(false);
}

engine::CanvasScaler* Game::CanvasScaler() {
    // The weak reference does not keep the scaler alive; while it tests empty, each call looks the
    // component up again.
    if (!mCanvasScaler) mCanvasScaler = engine::Weak<engine::CanvasScaler>(gameObject()->GetComponent<engine::CanvasScaler>());
    return mCanvasScaler.get();
}

// Returns at once; the reset itself follows about a second later, and needs the coroutine runner
// that Init set up.
void Game::ResetGame() { CoroutineMgr::Instance().StartCoroutine(ResetRoutine()); }

void Game::OnLowMemory() {
    IPlatformServices* platform = IPlatformServices::Installed();
    const engine::LuaTable table = platform != nullptr ? platform->LuaSdkTable() : engine::LuaTable{};
    // The table is invalid until the scripts set it, so a warning that comes earlier is dropped.
    if (table.IsValid()) LuaProxy::CallFunction(table, "onLowMemory", {std::string()});
}

void Game::OnApplicationQuit() {
    Debuger::Log("=======================Application Quit=======================");
    if (gIsRunning) {
        if (mLowMemorySubscribed) engine::Application::lowMemory().Unsubscribe(mLowMemoryToken);
        mLowMemorySubscribed = false;
        // The order matters: the service threads stop first, then the tick lists, language
        // listeners and file watcher go, and only then does the Lua module close, so that they do
        // not call into it afterwards.
        QuitTeardown::Instance().Run();
        LoopBehaviour::ClearAll();
        LuaLoopTick::Instance()->ClearAll();
        LanguageMgr::Instance()->RemoveAllEvent();
        LuaFileWatcher::StopLuaWatcher();
        LuaModule::Instance().Close();
        BrowserMgr::Instance()->ClearAll();
    }
    // Outside the guard, so preferences are saved even if Start never ran.
    engine::PlayerPrefs::Save();
    gIsRunning = false;
}

}  // namespace Qolibs
