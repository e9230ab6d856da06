/*
 * Prepares the game's assets as step 18 of the launch, in a fixed order: loader, ResMgr with its
 * start-up resources, Lua file watcher, filter words, module split table. Each stage is shown as a
 * dotted sub-step, and some are also reported to the platform; both are skipped when no such
 * service is installed. The bundle loader is remembered between runs so that a repeated run can
 * take the old one off the tick list. A stage that answers false cleans the game resources and
 * passes false to the callback, while an exception opens an alert whose Confirm does the same.
 */
#include "app/OtherSetting.h"

#include <memory>

#include "core/launch/ApplicationUtil.h"
#include "core/config/AssetSetting.h"
#include "core/log/Debuger.h"
#include "core/launch/Game.h"
#include "core/launch/CLIENT_REPORT_STEP.h"
#include "core/launch/ILaunchScreen.h"
#include "core/launch/IPlatformServices.h"
#include "core/runtime/LoopBehaviour.h"
#include "core/script/LuaFileWatcher.h"
#include "core/io/PathUtil.h"
#include "core/config/Settings.h"
#include "engine/io/PackageFileReader.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Debug.h"
#include "resources/AssetsUtils.h"
#include "resources/bundle/ABPackLoader.h"
#include "resources/cache/EditorResourceLoader.h"
#include "resources/cache/ResMgr.h"
#include "scene/AnimatCtrl.h"
#include "scene/ModelMaterials.h"
#include "ui/FilterWordMgr.h"

namespace qoclient {
namespace {

using enum Qolibs::CLIENT_REPORT_STEP;

// The sub-step is a suffix to step 18: Show(".2") reaches the screen as ShowStep(18, ".2").
void Show(const std::string& subStep) {
    if (Qolibs::ILaunchScreen* screen = Qolibs::ILaunchScreen::Installed()) screen->ShowStep(18, subStep);
}

void Report(Qolibs::CLIENT_REPORT_STEP step) {
    if (Qolibs::IPlatformServices* platform = Qolibs::IPlatformServices::Installed()) platform->ReportStep(step);
}

// The loader on the tick list; a second OtherSetting replaces it there.
std::shared_ptr<Qolibs::ABPackLoader>& TickedLoader() {
    // The tick list is given a bare pointer, so this reference is what keeps the loader alive
    // while it is being ticked.
    static std::shared_ptr<Qolibs::ABPackLoader> loader;
    return loader;
}

std::string PlatformFolder(Qolibs::Game::GamePlatform platform) {
    // GCC 12 reports a false -Wrestrict overlap in std::string's inlined copy here (its bug 105651).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
    switch (platform) {
        case Qolibs::Game::GamePlatform::PC: return "/" + std::string(Qolibs::AssetSetting::Windows) + "/";
        case Qolibs::Game::GamePlatform::ANDROID: return "/" + std::string(Qolibs::AssetSetting::Android) + "/";
        case Qolibs::Game::GamePlatform::IOS: return "/" + std::string(Qolibs::AssetSetting::IOS) + "/";
    }
#pragma GCC diagnostic pop
    // Reached when the value, which may be cast from a setting, names none of the platforms; the
    // bundle path then has no platform folder.
    return "/";
}

void InitAssetLoader() {
    Qolibs::Debuger::Log("QO_初始化资源适配器");
    Show(".2");
    // Done before SetLoader below, so the clearing takes place while the previous loader is still
    // the one in use.
    Qolibs::ResMgr::Ins()->Clear(true, true);
    Show(".3");
    Show(".4");
    const Qolibs::Game* game = Qolibs::Game::Instance();
    const bool editorRun = Qolibs::ApplicationUtil::IsEditorRun();
    // The launch component's value wins; the settings are asked only when no Game exists.
    const bool isLoadAB = game ? game->IsLoadAB : Qolibs::Settings::Instance().IsLoadAB();
    Qolibs::LoopBehaviour* loop = Qolibs::LoopBehaviour::RequireInstance();
    std::shared_ptr<Qolibs::IResourceLoader> loader;
    if (!editorRun || isLoadAB) {
        Show(".5");
        const auto platform = game ? game->UsePlatform : static_cast<Qolibs::Game::GamePlatform>(Qolibs::Settings::Instance().UsePlatform());
        // Editor runs look in a folder for the chosen platform below the bundle root, whereas a
        // player's path gets only the closing slash.
        const std::string suffix = editorRun ? PlatformFolder(platform) : "/";
        Qolibs::Debuger::Log("QO_初始化Better流");
        Show(".6");
        engine::PackageFileReader::Init();
        Show(".7");
        Qolibs::Debuger::Log("QO_初始化AB器");
        auto bundles = std::make_shared<Qolibs::ABPackLoader>();
        Show(".8");
        bundles->Initialize(Qolibs::PathUtil::GetPersistentAssetsWPath(std::string(Qolibs::AssetSetting::ABRes)) + suffix);
        Show(".9");
        // The old loader must leave the tick list before TickedLoader() is reassigned: that may
        // free it, and the list would be left with a dangling pointer.
        if (loop && TickedLoader()) loop->RemoveLoopIns(TickedLoader().get());
        if (loop) loop->AddLoopIns(bundles.get());
        TickedLoader() = bundles;
        Show(".10");
        loader = bundles;
    } else {
        // The editor loader is not ticked, so a bundle loader from an earlier run is taken off the
        // list first and only then released.
        if (loop && TickedLoader()) loop->RemoveLoopIns(TickedLoader().get());
        TickedLoader().reset();
        loader = std::make_shared<Qolibs::EditorResourceLoader>();
    }
    Show(".11");
    Qolibs::ResMgr::Ins()->SetLoader(loader);
    Show(".12");
    // Needs the loader set just above, through which the start-up resources are loaded.
    Qolibs::ResMgr::Ins()->LoadStartupRes();
    Show(".13");
    if (loop) {
        // Removed before it is added, so that a repeated run does not put the cache on the tick
        // list twice.
        loop->RemoveLoopIns(Qolibs::ResMgr::Ins());
        loop->AddLoopIns(Qolibs::ResMgr::Ins());
    }
    Qolibs::Debuger::Log("QO_初始化动作器");
    Qolibs::AnimatCtrl::ResLoader = Qolibs::ResMgr::Ins();
    Qolibs::ModelMaterials::ResLoader = Qolibs::ResMgr::Ins();
    Show(".14");
}

void OpenFailureAlert(const std::function<void(bool)>& callBack) {
    Qolibs::ILaunchScreen* screen = Qolibs::ILaunchScreen::Installed();
    if (screen == nullptr) return;
    Qolibs::AlertRequest alert;
    alert.title = "Notification";
    alert.text = "A failure has occurred. Reloading resources...";
    alert.cancelText = "Cancel";
    alert.confirmText = "Confirm";
    alert.onCancel = [] { engine::Application::Quit(); };
    // The callback is captured by value because the alert is answered after this function has
    // returned. Confirm cleans the resources before it reports false, so a retry made by the
    // callback starts from the cleaned state.
    alert.onConfirm = [callBack] {
        Qolibs::ApplicationUtil::CleanGameRes(true, true);
        if (callBack) callBack(false);
    };
    screen->OpenAlert(alert);
}

}  // namespace

void OtherSetting(const std::string& resSplitType, std::function<void(bool)> callBack) {
    try {
        Show(".1");
        Report(INIT_ASSET_LOADER);
        InitAssetLoader();
        Qolibs::Debuger::Log("QO_开始Lua监听");
        Qolibs::LuaFileWatcher::CreateLuaFileWatcher();
        Qolibs::Debuger::Log("QO_开始屏蔽词");
        Show(".15");
        Report(INIT_FILTER_WORD);
        Qolibs::FilterWordMgr::Instance()->Init([&](bool loaded) {
            // A failed word list ends the sequence here: the split table is not read, and the
            // callback hears false once the resources are cleaned.
            if (!loaded) {
                Qolibs::ApplicationUtil::CleanGameRes(true, true);
                if (callBack) callBack(false);
                return;
            }
            Qolibs::Debuger::Log("QO_开始分包配置");
            Show(".16");
            Report(INIT_ASSET_UTIL);
            Qolibs::Debuger::Log("QO_开始资源工具");
            Qolibs::AssetsUtils::Instance()->Init(resSplitType, [&](bool parsed) {
                // Cleaning comes before the callback, which may start the next attempt at once.
                if (!parsed) Qolibs::ApplicationUtil::CleanGameRes(true, true);
                if (callBack) callBack(parsed);
            });
        });
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string("QO_") + error.what());
        OpenFailureAlert(callBack);
    }
}

}  // namespace qoclient
