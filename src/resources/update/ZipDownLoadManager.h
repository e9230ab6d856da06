#pragma once
// The zip package update: keeps the client's content current from packages on the content
// server. It reads the sub-zip record ("subZipVersion.json") and the two lists it describes,
// works out which packages still hold files the client lacks, carries those through the
// download, unzip and validation pipeline, records every validated file in a resumable list and
// reports to the scripts with the numbers of ZipErrorCode.
//
// The scripts drive it step by step on the main thread: Init, RsyncZipDifferentFileData,
// StartDownloadZip (StopDownloadZip to abort), GetState at any time. Every routine belongs to a
// generation; a later Init or a stop starts a new one, and a step or handler of an older one
// does nothing. Blocking work (fetches, file reads and writes) runs on worker threads.
//
// The client file list belongs to FileVersionManager: validated files wait here, under
// mVariableLock, until a save hands them over on the main thread together with the resume
// record, so every file the saved record names is in the saved client list.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/data/Dictionary.h"
#include "core/data/FileVersionVo.h"
#include "core/runtime/ILoopIns.h"
#include "core/data/ZipVersionVo.h"
#include "engine/scene/Routine.h"
#include "engine/scene/RoutineHandle.h"
#include "resources/tasks/TaskTimerAsync.h"
#include "resources/zip/ZipErrorCode.h"
#include "resources/zip/ZipMissionManager.h"

namespace Qolibs {

class ZipDownLoadManager : public ILoopIns {
public:
    enum class ZipDownloadState : std::int32_t {
        Uninitialized = 0,
        Initialized = 1,
        GetSubZipInfo = 2,
        Rsynced = 3,
        Restore = 4,
        Downloading = 5,
        UnZiping = 6,
        ZipValidating = 7,
        Finished = 8,
    };

    // The record of "subZipVersion.json": every value a JSON string.
    struct SubZipVersionData {
        std::string packageVersion;
        std::string packageProjectVersion;
        std::string packageArtVersion;
        std::string packTime;
        std::string subZipListMd5;
        std::string subZipListSize;
        std::string subZipFileListMd5;
        std::string subZipFileListSize;
        std::string subZipListContentCount;
        std::string subZipListContentSize;
        std::string subZipListAppendHashNameKey;
        std::string subZipFileListAppendHashNameKey;

        // Null when the text is not a JSON object of strings.
        static std::unique_ptr<SubZipVersionData> Parse(const std::string& json);
    };

    using ZipDic = Dictionary<std::string, ZipVersionVo>;
    using FileDic = Dictionary<std::string, FileVersionVo>;
    using IntCall = std::function<void(int)>;
    using ProgressCall = std::function<void(int, int, int, float, float)>;

    // The tag of this flow's downloads: its stops leave other flows' jobs alone.
    static constexpr int FlowTag = 2;
    static constexpr const char* ZIP_DOWNLOADING_CORE_FILR = "ZIP_DOWNLOADING_CORE_FILR";
    static constexpr const char* ZipDownloadModuleEntered = "ZipDownloadModuleEntered";
    static constexpr const char* ZipDownloadModuleCurrentVersion = "ZipDownloadModuleCurrentVersion";
    static constexpr const char* ZipDownloadModuleUpdateVersion = "ZipDownloadModuleUpdateVersion";
    static constexpr const char* LOCAL_SUCCESSFULLY_DECOMPRESSED_FILE_LIST = "local_successfully_decompressed_file_list.b";
    static constexpr int ENTERED_FLAG = 1;
    static constexpr int EXIT_FLAG = 0;

    static inline std::uint32_t MAX_COROUTINES = 10;
    static inline std::uint32_t MAX_ERROR_MISSION = 10;
    static inline std::uint32_t ERROR_MISSION_TIMEOUT = 25;
    static inline std::uint32_t RETRY_LIMIT = 2;
    static inline int sMaxThreads = 0;
    // Seconds between two looks of the periodic saver.
    static constexpr double SAVE_INTERVAL = 2;

    static ZipDownLoadManager* Instance();
    // The instance when it was created already; teardown must not create it.
    static ZipDownLoadManager* Existing();
    ~ZipDownLoadManager() override;

    bool TestCode = false;
    std::int32_t MAX_DOWNLOAD_TASK = 20;
    std::int32_t MAX_UNZIP_TASK = 30;
    std::int32_t MAX_VALIDATION_TASK = 5;

    // The worker limit last handed to the default CPU task runner (0: none yet).
    static int MAX_THREADS() { return sMaxThreads; }
    static void SetMAX_THREADS(int value);

    const FileDic& SubZipFileList() const { return mSubZipFileList; }
    // The client file list, as FileVersionManager holds it.
    const FileDic& versionFileList() const;
    const std::string& SubZipCdnUrl() const { return mSubZipCdnUrl; }

    void Init(IntCall resultCall);
    engine::Routine InitCoroutine(IntCall resultCall);
    void RsyncZipDifferentFileData(IntCall call);
    bool GetIsNeedCheckZip() const;
    float GetZipSize() const;
    float GetZipNeedFreeSize();
    ZipDownloadState GetState() const { return mState; }
    std::string GetGameResPath(const std::string& fileName) const;
    std::string GetZipGameResPath(const std::string& fileName) const;
    bool IsHasMatchSign() const;
    void DelMatchSign();
    void DelStartUpMatchSign(std::function<void()> finisCall);
    void DelZipResources(int deleteType, std::function<void()> finisCall);

    void StartDownloadZip(ProgressCall progressCall, IntCall successCall, IntCall failCall);
    bool StopDownloadZip();
    engine::Routine ZipDownloadCoroutine(ProgressCall progressCal, IntCall successCall, IntCall failCall);
    engine::Routine HandleDownloadTasksCoroutine(std::vector<ZipVersionVo> needDownloadZipList, int maxDownloadTaskCount,
                                                 int maxUnzipTaskCount, int maxValidationTaskCount);
    void Tick(float dt) override;

    // The version status: -2 inconsistent, 1 the major version moved, 0 otherwise.
    int CheckGameVersionStatus();
    // At quit: ends every routine and disposes every pipeline, so no thread of the flow remains.
    void Shutdown();

private:
    ZipDownLoadManager();

    using Generation = std::uint64_t;

    void Trace(const std::string& line) const;
    bool IsCurrent(Generation generation) const { return generation == mGeneration; }
    // The roots are read afresh with every reset, so a changed persistent root is followed.
    void RefreshPaths();
    void ResetVariables();
    engine::Routine Reset(Generation generation, bool isResetLocalFileList, std::function<void()> finallCall);
    // Reads the client file list for FileVersionManager when it holds none, off the main thread.
    engine::Routine RsyncExternalData();
    engine::Routine GetAllSubZipInfo(Generation generation, std::function<void(bool)> onCompleted);
    engine::Routine GetSubZipVersionJson(Generation generation, bool& fetched);
    engine::Routine RestoreStateFromCache(Generation generation);
    std::vector<ZipVersionVo> GetNeedDownloadInfo(std::int32_t& count, std::int64_t& size);
    std::vector<ZipVersionVo> RestoreDecompressedFileList() const;
    engine::Routine FinishDownload(Generation generation);
    engine::Routine PeriodicSaveCoroutine(Generation generation);
    engine::Routine SaveStateNowCoroutine(bool isSaveForced);
    engine::Routine ProgressUpdateCoroutine(Generation generation);
    void StopProgressUpdater();
    void DisposePipelines();
    void Subscribe(ZipMissionManager& pipeline, Generation generation);
    void Report(int stage, int done, int total, float doneKb, float totalKb) const;
    void Fail(int code) const;
    void StopErrorTimer();
    void SetSign(const char* key, int value);

    // Handlers of the pipeline's events.
    void OnMissionError(ZipErrorCode errorCode, const std::string& errMsg);
    void OnMissionFinished(std::int64_t processSize, std::int64_t processCount);
    void OnTaskSucceed(const ZipValidationData& validedFiles);
    void OnTaskProgress(ZipMissionTaskType missionType, std::int64_t processedCount, std::int64_t processedSize);

    std::atomic<std::uint32_t> mErrorMissoinCount{0};
    ZipDic mSubZipList;
    FileDic mSubZipFileList;
    FileDic mLocalSuccessfullyDecompressedFileList;
    FileDic mValidatedForClientList;  // validated files not yet handed to the client list
    std::vector<std::shared_ptr<ZipMissionManager>> mZipMissionManagers;
    std::string mZipPersistentAssetsWPath;
    std::string mPersistentAssetsWPath;
    std::string mLocalSuccessfullyDecompressedFilePath;
    std::string mSubZipCdnUrl;
    ProgressCall mProgressCall;
    IntCall mSuccessCall;
    IntCall mFailCall;
    std::unique_ptr<SubZipVersionData> mSubZipVesionData;
    std::int32_t mCurrentZipVersion = -1;
    std::int32_t mUpdateZipVersion = 0;
    std::atomic<std::int32_t> mProcessedCount{0};
    std::int32_t mTotalCount = 0;
    std::atomic<std::int64_t> mProcessedSize{0};
    std::int64_t mTotalSize = 0;
    ZipDownloadState mState = ZipDownloadState::Uninitialized;
    std::atomic<std::int32_t> mErrorCode{0};
    engine::RoutineHandle mProgressUpdateCoroutine;
    std::vector<engine::RoutineHandle> mRoutines;  // the current generation's routines, for a stop
    std::unique_ptr<TaskTimerAsync> mErrorMissionTimer;
    // Set by the error timer as its countdown ends: the timer clears its running mark right
    // after, so a tick could miss the end. One per timer, so a replaced timer's late end is lost.
    std::shared_ptr<std::atomic<bool>> mErrorTimerEnded;
    bool mDirtyStateFlag = false;
    bool mSavingFlag = false;
    mutable std::mutex mVariableLock;
    std::atomic<Generation> mGeneration{0};
};

}  // namespace Qolibs
