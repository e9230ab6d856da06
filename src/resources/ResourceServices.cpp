/*
 * Connects the launch code to the resource layer: the update checks are forwarded to the
 * loose-file update manager, and InstallForCore hands over the objects and quit steps the launch
 * works with. The core therefore needs no knowledge of the managers behind them.
 */
#include "resources/ResourceServices.h"

#include "core/launch/QuitTeardown.h"
#include "resources/ResourceSigns.h"
#include "resources/download/DownloadManager.h"
#include "resources/pool/GOPoolMgr.h"
#include "resources/pool/ThreadComponent.h"
#include "resources/update/ResDownLoadManager.h"
#include "resources/update/ZipDownLoadManager.h"

namespace Qolibs {

void ResourceServices::CheckAppUpdateSign() { ResDownLoadManager::Instance()->CheckAppUpdateSign(); }

void ResourceServices::CheckCleanResSign() { ResDownLoadManager::Instance()->CheckCleanResSign(); }

void ResourceServices::CheckStartUpMatchSign(std::function<void()> finish) {
    ResDownLoadManager::Instance()->CheckStartUpMatchSign(std::move(finish));
}

void ResourceServices::SetRunUpdate(bool isRunUpdate) { ResDownLoadManager::Instance()->SetIsNeedRunUpdate(isRunUpdate); }

void ResourceServices::InstallForCore() {
    // Static because IUpdateChecks is given its address, which has to stay valid after this
    // function returns.
    static ResourceServices services;
    IUpdateChecks::Install(&services);
    ResourceSigns::InstallForCore();
    // Each stops only what runs: quit creates no manager that does not exist yet.
    QuitTeardown& quit = QuitTeardown::Instance();
    // The manager is looked up when the step runs, not when it is registered, so one created later
    // is still stopped.
    quit.Register("object pools", [] {
        if (GOPoolMgr* pools = GOPoolMgr::Existing()) pools->StopPool();
    });
    quit.Register("thread component", [] { ThreadComponent::DestroyThread(); });
    quit.Register("zip flow", [] {
        if (ZipDownLoadManager* zip = ZipDownLoadManager::Existing()) {
            // The download is stopped before the manager itself is shut down.
            zip->StopDownloadZip();
            zip->Shutdown();
        }
    });
    quit.Register("downloads", [] {
        if (DownloadManager* downloads = DownloadManager::Existing()) downloads->StopDownloadExit();
    });
    quit.Register("loose-file update", [] {
        if (ResDownLoadManager* loose = ResDownLoadManager::Existing()) loose->StopMoveAssets();
    });
}

}  // namespace Qolibs
