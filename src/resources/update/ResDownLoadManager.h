#pragma once
// The loose-file update: brings the persistent "GameRes" folder up to the content server's
// version, file by file. The scripts drive it step by step and hear every step through
// ResDownLoadHandler; each step only starts work, and its outcome arrives as a state report.
// Main thread, but for the move: a finished request's staged files are moved into place on a
// thread of its own, and the tick enters the moved files into the client file list.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/runtime/ILoopIns.h"
#include "core/runtime/TickedSingleton.h"
#include "resources/download/DownloadVo.h"

namespace Qolibs {

class ResDownLoadManager : public ILoopIns {
public:
    // The tag of this flow's downloads: its own stops leave other flows' jobs alone.
    static constexpr int FlowTag = 1;

    // Created on first use, once the tick dispatcher exists.
    static ResDownLoadManager* Instance();
    // The instance when it was created already; teardown must not create it.
    static ResDownLoadManager* Existing();
    ~ResDownLoadManager() override;

    bool IsPrintLog = false;

    bool IsNeedLoginSdk() const { return mIsNeedLoginSdk; }
    void SetIsNeedLoginSdk(bool value) { mIsNeedLoginSdk = value; }
    bool IsNeedRunUpdate() const { return mIsNeedRunUpdate; }
    void SetIsNeedRunUpdate(bool value) { mIsNeedRunUpdate = value; }
    const std::string& ResCdnUrl() const { return mResCdnUrl; }
    void SetResCdnUrl(std::string url) { mResCdnUrl = std::move(url); }
    int AppVersion() const { return mAppVersion; }
    void SetAppVersion(int version) { mAppVersion = version; }

    void SetThreadCount(int threadCount = 0);
    void SetFrequencyRatio(float frequencyRatio = 0);
    void Init();
    static std::string GetStreamVersionContent();
    static std::string GetPersistentVersionContent();
    int GetStreamVersion();
    void StartReadLocalVersion();
    void StartReadCdnVersion(std::function<void(bool)> loginCheck);
    void CompareVersion();
    void StartReadFileList(bool isReDownload);
    void ReadyDownloadList(int specialLimitSpeed, int delayMilliSeconds, const std::vector<int>& moduleTypeList);
    bool IsModuleAssetsDownloading(const std::vector<int>& moduleTypeList) const;
    bool CancelDownloadingModuleAssets(int moduleType, bool isDelDownload);
    bool CancelAllDownloadingAssets(bool isDelDownload);
    bool DelDownloadedModuleAssets(int moduleType);
    // Moves one module's staged files into place and enters them into the client file list;
    // false when a file could not be moved.
    bool MoveDownloadAssets(int moduleType);
    // At quit: the move thread ends after the file in hand, and is joined.
    void StopMoveAssets();
    void SaveVersion();
    void CleanGameRes(const std::function<void()>& callFun);
    static std::string GetDownLoadDir(int moduleType = -1);
    void Tick(float dt) override;

    // Start-up consistency checks, run by the launch sequence before the scripts start: a
    // package upgrade or an older staged server version clears the persistent content, a clean
    // request is carried out, and an interrupted update is rolled back. CheckStartUpMatchSign
    // may finish in a later frame and calls finisCall exactly once.
    void CheckAppUpdateSign();
    void CheckCleanResSign();
    void CheckStartUpMatchSign(std::function<void()> finisCall);

private:
    struct Request;
    friend class TickedSingleton<ResDownLoadManager>;

    ResDownLoadManager();

    void Log(const std::string& message) const;
    void Warning(const std::string& message) const;
    void Error(const std::string& message) const;
    void OnProgress(Request& request, const DownloadVo& file, std::int64_t received);
    void OnComplete(const std::shared_ptr<Request>& request, const DownloadVo& file, bool isCanceled);
    void OnError(const std::shared_ptr<Request>& request, const DownloadVo& file, const std::string& message,
                 bool isOutRetryCount);
    void FailRequest(const std::shared_ptr<Request>& request);
    void CloseRequestsOf(int moduleType);
    void HandOverToMove(const std::vector<int>& modules);
    void MoveLoop();
    // Any thread: the file moves of MoveDownloadAssets, without the list.
    bool MoveStagedFiles(int moduleType);
    // Makes the packaged version file the client version data; false when there is none or it
    // is not JSON.
    bool LoadPackagedClientVersion();
    // The rollbacks' common end: the zip packages are to be loaded again.
    void MarkZipReloadAndSaveVersion(const std::string& setStep, const std::string& saveStep);

    bool mIsNeedLoginSdk = true;
    bool mIsNeedRunUpdate = true;
    std::string mResCdnUrl;
    int mAppVersion = 0;
    float mFrequencyRatio = 0.01f;
    std::vector<int> mDownLoadModuleTypeList;
    std::vector<std::shared_ptr<Request>> mRequests;  // open requests, so a stop can close them

    // Shared with the move thread, under mMoveLock.
    std::mutex mMoveLock;
    std::vector<int> mWaitingMoveAssetsList;
    std::vector<int> mMoveSucAssetsList;
    std::vector<int> mMoveFailAssetsList;
    bool mMoveThreadAlive = false;
    std::thread mThreadMoveAssets;
    // Single words the move thread writes and the tick reads, one frame stale at worst.
    std::atomic<int> mMovingModuleType{-1};
    std::atomic<int> mMovingModuleFileMovedCount{0};
    std::atomic<int> mMovingModuleFileMoveTotalCount{0};
    float mMovingModuleFileProgress = -1;
    std::atomic<bool> mStopMoving{false};
};

}  // namespace Qolibs
