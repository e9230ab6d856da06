// One download run of the zip update: the resume pass over packages that lie complete on disk,
// the download pass over what is still needed, the handlers of the pipeline's events, the
// periodic saver, the finish and the stop.
#include <algorithm>
#include <filesystem>

#include "core/config/AssetSetting.h"
#include "core/io/BinaryUtil.h"
#include "core/runtime/CoroutineMgr.h"
#include "core/log/Debuger.h"
#include "core/io/PathUtil.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/runtime/Debug.h"
#include "engine/runtime/MainThread.h"
#include "resources/download/DownloadManager.h"
#include "resources/tasks/CpuIntensiveTask.h"
#include "resources/update/FileVersionManager.h"
#include "resources/update/ZipDownLoadManager.h"
#include "resources/zip/ZipDownloadTask.h"
#include "resources/zip/ZipStages.h"
#include "resources/zip/ZipStaging.h"

namespace Qolibs {

namespace fs = std::filesystem;

namespace {
// Sizes are counted in bytes and reported in KB. The float divisor keeps the fraction: 1536 bytes
// come out as 1.5, not 1.
constexpr float kKb = 1024.0f;
}

void ZipDownLoadManager::Report(int stage, int done, int total, float doneKb, float totalKb) const {
    if (mProgressCall) mProgressCall(stage, done, total, doneKb, totalKb);
}

void ZipDownLoadManager::Fail(int code) const {
    if (mFailCall) mFailCall(code);
}

// Accepts a start only from Initialized or Rsynced. A refused call answers through its own
// failCall with -130 and leaves the stored callbacks alone, so a run already in progress keeps
// reporting to its own caller.
void ZipDownLoadManager::StartDownloadZip(ProgressCall progressCall, IntCall successCall, IntCall failCall) {
    if (mState != ZipDownloadState::Initialized && mState != ZipDownloadState::Rsynced) {
        if (failCall) failCall(-130);
        return;
    }
    // What an interrupted run left in the staging folders was never validated.
    ZipStaging(mPersistentAssetsWPath, mZipPersistentAssetsWPath).RemoveStale();
    // Copied rather than moved, because the same three parameters are moved into the coroutine
    // below. Report, Fail and FinishDownload use these members.
    mProgressCall = progressCall;
    mSuccessCall = successCall;
    mFailCall = failCall;
    mRoutines.push_back(CoroutineMgr::Instance().StartCoroutine(
        ZipDownloadCoroutine(std::move(progressCall), std::move(successCall), std::move(failCall))));
    mState = ZipDownloadState::Downloading;
    Report(5, mProcessedCount, mTotalCount, mProcessedSize / kKb, mTotalSize / kKb);
}

// Ends reached before the pipelines start go to the callbacks passed in; later ones go through
// mSuccessCall and mFailCall. The progress parameter has no name because progress goes through
// Report.
engine::Routine ZipDownLoadManager::ZipDownloadCoroutine(ProgressCall, IntCall successCall, IntCall failCall) {
    // Taken once at the start and compared after each wait. A stop or a new Init may have replaced
    // the run during the wait, and the old one must then touch nothing more.
    const Generation generation = mGeneration;
    Trace("进入函数ZipDownloadCoroutine");
    // The flag is set below and goes back to EXIT_FLAG when the run ends normally. Any other value
    // here means a run was entered and not closed, and the start is refused with -40.
    if (engine::PlayerPrefs::GetInt(ZipDownloadModuleEntered) != EXIT_FLAG) {
        Trace("读取Zip下载标志失败");
        if (failCall) failCall(-40);
        co_return;
    }
    Trace("开始版本判断");
    int latest = 0;
    const std::string latestText = FileVersionManager::Instance()->GetServerVersionValue(std::string(AssetSetting::VersionKey));
    // The -1 serves the log line. The missing record is tested on its own below, since -1 /
    // 1000000 is 0 and would match a latest version below one million.
    const int recorded = mSubZipVesionData ? std::atoi(mSubZipVesionData->packageVersion.c_str()) : -1;
    latest = std::atoi(latestText.c_str());
    // Integer division leaves the major version: 3000120 and 3000457 both give 3 and go on, while
    // 3000120 against 4000001 gives 3 and 4 and fails with -2.
    if (!mSubZipVesionData || recorded / 1000000 != latest / 1000000) {
        Trace("版本比对失败，subZipVersion.MaxVer ： " + std::to_string(recorded / 1000000) + " ,latestVersion.MaxVer : " +
              std::to_string(latest / 1000000));
        if (failCall) failCall(-2);
        co_return;
    }
    Trace("设置Zip下载进入标志位");
    SetSign(ZipDownloadModuleEntered, ENTERED_FLAG);
    // Must come before the update version is overwritten with latest further down: the current
    // version takes over the value the previous run recorded there.
    engine::PlayerPrefs::SetInt(ZipDownloadModuleCurrentVersion, engine::PlayerPrefs::GetInt(ZipDownloadModuleUpdateVersion, 0));
    // Nothing to fetch still counts as a success, told apart by its number: 1 here, 0 from
    // FinishDownload after a real run.
    if (!GetIsNeedCheckZip()) {
        Trace("不需要下载，直接退出");
        SetSign(ZipDownloadModuleEntered, EXIT_FLAG);
        if (successCall) successCall(1);
        co_return;
    }
    if (mSubZipList.Count() == 0 || mSubZipFileList.Count() == 0) {
        Trace("获取SubZipList.b 和 SubZipFileList.b");
        bool completed = false;
        // The callback writes to a local of this coroutine, which stays alive in the frame while
        // the await lasts.
        co_await GetAllSubZipInfo(generation, [&completed](bool ok) { completed = ok; });
        if (!IsCurrent(generation)) co_return;
        if (!completed) {
            if (TestCode) Debuger::Error("读取Zip列表失败");
            if (failCall) failCall(-50);
            co_return;
        }
    }
    // Written only once both lists are in memory, so a failed fetch of the lists does not move the
    // recorded update version.
    engine::PlayerPrefs::SetInt(ZipDownloadModuleUpdateVersion, latest);
    engine::PlayerPrefs::Save();
    co_await engine::NextFrame{};
    if (!IsCurrent(generation)) co_return;

    Trace("获取需要下载的内容");
    std::int32_t count = 0;
    std::int64_t size = 0;
    // Fills count and size with what is still missing, so progress starts at what is already
    // there: with a total of 50 and 12 missing, the first report says 38.
    std::vector<ZipVersionVo> needed = GetNeedDownloadInfo(count, size);
    mProcessedCount = mTotalCount - count;
    mProcessedSize = mTotalSize - size;
    Report(4, mProcessedCount, mTotalCount, mProcessedSize / kKb, mTotalSize / kKb);
    std::vector<ZipVersionVo> resume;
    {
        // Scanning the folder reads the disk, so it runs on a worker. The coroutine waits for it,
        // which keeps resume valid for the lambda.
        CpuIntensiveTask list([this, &resume] { resume = RestoreDecompressedFileList(); });
        co_await list.Run();
    }
    if (!IsCurrent(generation)) co_return;
    if (!resume.empty()) {
        Trace("开始恢复进度");
        mState = ZipDownloadState::Restore;
        // The list is passed by value, so resume is still whole for the filter below.
        co_await HandleDownloadTasksCoroutine(resume, MAX_DOWNLOAD_TASK, MAX_UNZIP_TASK, MAX_VALIDATION_TASK);
        if (!IsCurrent(generation)) co_return;
        Trace("结束恢复进度");
        // Packages the resume pass has taken are dropped by name, so the download pass does not
        // put them through a second pipeline.
        std::erase_if(needed, [&resume](const ZipVersionVo& zip) {
            return std::any_of(resume.begin(), resume.end(), [&zip](const ZipVersionVo& done) { return done.Name == zip.Name; });
        });
    }
    if (!needed.empty()) {
        Trace("开始下载");
        mState = ZipDownloadState::Downloading;
        co_await HandleDownloadTasksCoroutine(needed, MAX_DOWNLOAD_TASK, MAX_UNZIP_TASK, MAX_VALIDATION_TASK);
        if (!IsCurrent(generation)) co_return;
        Trace("结束下载");
    }
    co_await FinishDownload(generation);
    if (!IsCurrent(generation)) co_return;
    // Reached after a failed finish as well, so the next start is not refused with -40. A run
    // replaced by a newer generation returns above and leaves the flag set.
    SetSign(ZipDownloadModuleEntered, EXIT_FLAG);
    Trace("退出函数ZipDownloadAsync");
}

// Picks the packages that can skip the download: a .zip in the staging folder that the sub-zip
// list names, that has the full size, and of which the resume record holds no file yet.
std::vector<ZipVersionVo> ZipDownLoadManager::RestoreDecompressedFileList() const {
    std::vector<std::string> inRecord;
    {
        std::lock_guard lock(mVariableLock);
        // Files without a package name add an empty string, which no directory entry can match.
        for (const auto& [name, vo] : mLocalSuccessfullyDecompressedFileList) inRecord.push_back(vo.ZipName.value_or(""));
    }
    std::vector<ZipVersionVo> resume;
    std::error_code error;
    // With the error code passed, a folder that cannot be opened gives an empty loop instead of an
    // exception, and so an empty resume list.
    for (const auto& entry : fs::directory_iterator(mZipPersistentAssetsWPath, error)) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file() || entry.path().extension() != ".zip") continue;
        if (std::find(inRecord.begin(), inRecord.end(), name) != inRecord.end()) continue;
        const ZipVersionVo* zip = mSubZipList.Find(name);
        if (!zip) continue;
        std::error_code sizeError;
        // A partial package fails here: 900000 bytes on disk against a TotalSize of 1048576 is
        // skipped. When the size cannot be read, file_size returns the largest unsigned value,
        // which becomes -1, and sizeError rejects it whatever TotalSize is.
        if (static_cast<std::int64_t>(fs::file_size(entry.path(), sizeError)) != zip->TotalSize || sizeError) continue;
        resume.push_back(*zip);
    }
    // Core packages go first; the stable sort leaves the order within both groups as the folder
    // gave it.
    std::stable_sort(resume.begin(), resume.end(), [](const ZipVersionVo& a, const ZipVersionVo& b) { return a.IsCoreRes && !b.IsCoreRes; });
    return resume;
}

// Ties each handler to the generation that created the pipeline, so a late event of a stopped run
// changes nothing. The first three handlers do not hop to the main thread themselves, which is why
// the counters they touch are atomic and the lists are locked.
void ZipDownLoadManager::Subscribe(ZipMissionManager& pipeline, Generation generation) {
    pipeline.OnMissionError().Subscribe([this, generation](ZipErrorCode code, const std::string& message) {
        if (IsCurrent(generation)) OnMissionError(code, message);
    });
    pipeline.OnAllTasksCompleted().Subscribe([this, generation](std::int64_t size, std::int64_t count) {
        if (IsCurrent(generation)) OnMissionFinished(size, count);
    });
    pipeline.OnZipValidSucceed().Subscribe([this, generation](const std::shared_ptr<ZipValidationData>& data) {
        if (IsCurrent(generation) && data) OnTaskSucceed(*data);
    });
    pipeline.OnProgressUpdated().Subscribe(
        [this, generation](ZipMissionTaskType type, std::int64_t count, std::int64_t, std::int64_t size, std::int64_t) {
            // What reaches the scripts runs on the main thread.
            engine::MainThread::Post([this, generation, type, count, size] {
                // Checked when the posted call runs, not when the event was raised, so a stop in
                // between still silences it.
                if (IsCurrent(generation)) OnTaskProgress(type, count, size);
            });
        });
}

// Runs one pass: builds a pipeline, feeds it the packages and polls until it is done. The list is
// taken by value because the coroutine outlives the call that created it.
engine::Routine ZipDownLoadManager::HandleDownloadTasksCoroutine(std::vector<ZipVersionVo> needDownloadZipList, int maxDownloadTaskCount,
                                                                 int maxUnzipTaskCount, int maxValidationTaskCount) {
    const Generation generation = mGeneration;
    Trace("进入函数HandleDownloadTasksCoroutine");
    // The saver is not tied to this pass; it lives until the generation changes. mSavingFlag keeps
    // savers of two passes from writing at once.
    mRoutines.push_back(CoroutineMgr::Instance().StartCoroutine(PeriodicSaveCoroutine(generation)));
    if (needDownloadZipList.empty()) co_return;
    const int coreCount = static_cast<int>(std::count_if(needDownloadZipList.begin(), needDownloadZipList.end(),
                                                         [](const ZipVersionVo& zip) { return zip.IsCoreRes; }));
    if (coreCount > 0) SetSign(ZIP_DOWNLOADING_CORE_FILR, 1);
    // The stages get a shared copy of the file list, so their background jobs do not read
    // mSubZipFileList while the main thread may change it.
    auto fileList = std::make_shared<ZipFileList>();
    for (const auto& [name, vo] : mSubZipFileList) (*fileList)[name] = vo;
    auto pipeline = std::make_shared<ZipMissionManager>(
        coreCount, maxDownloadTaskCount, maxUnzipTaskCount, maxValidationTaskCount,
        MakeZipStages(ZipStaging(mPersistentAssetsWPath, mZipPersistentAssetsWPath), fileList));
    // Listed and subscribed before any task is added, so a stop can dispose the pipeline and its
    // earliest events find their handlers.
    mZipMissionManagers.push_back(pipeline);
    Subscribe(*pipeline, generation);
    std::vector<std::shared_ptr<IMissionTask>> tasks;
    for (const ZipVersionVo& zip : needDownloadZipList) {
        tasks.push_back(std::make_shared<ZipDownloadTask>(zip, mSubZipCdnUrl, mZipPersistentAssetsWPath, FlowTag,
                                                          pipeline->TaskMonitorCancellationTokenSource().get_token()));
    }
    pipeline->AddDownloadTasks(tasks);
    Trace("HandleDownloadTasksCoroutine ： 任务队列已加载，核心资源数：" + std::to_string(coreCount));
    co_await engine::WaitForSecondsRealtime{0.5f};
    if (!IsCurrent(generation)) co_return;
    bool coreInFlight = IsHasMatchSign();
    // Looks ten times a second. The core sign is cleared as soon as the core packages are down,
    // while the rest goes on. A cancelled pipeline never has to complete: its token ends the loop
    // with -14.
    while (!pipeline->AllTasksCompleted()) {
        if (coreInFlight && pipeline->AllCoreResDownloaded()) {
            coreInFlight = false;
            SetSign(ZIP_DOWNLOADING_CORE_FILR, 0);
            Trace("退出核心文件的下载");
        } else if (pipeline->TaskMonitorCancellationTokenSource().stop_requested()) {
            Fail(-14);
            break;
        }
        co_await engine::WaitForSecondsRealtime{0.1f};
        if (!IsCurrent(generation)) co_return;
    }
    // The last core package may finish between the last look and the end of the loop, so the sign
    // is checked once more.
    if (coreInFlight && pipeline->AllCoreResDownloaded()) SetSign(ZIP_DOWNLOADING_CORE_FILR, 0);
    // Out of the list first, so progress totals no longer count it; the local shared pointer keeps
    // it alive for Dispose.
    std::erase(mZipMissionManagers, pipeline);
    pipeline->Dispose();
    if (mZipMissionManagers.empty()) StopProgressUpdater();
    Trace("退出函数HandleDownloadTasksCoroutine");
}

engine::Routine ZipDownLoadManager::FinishDownload(Generation generation) {
    engine::Debug::Log("回写 Version.json 和基础数据");
    // The save of the resume record and the client file list comes first, so the version file
    // never claims more than the lists hold.
    co_await SaveStateNowCoroutine(true);
    if (!IsCurrent(generation)) co_return;
    // OnTaskSucceed resets the error count but not mErrorCode, so a negative code left by one
    // package makes the finish a failure even when later ones succeeded.
    const bool succeeded = mErrorCode >= 0;
    // On success the "0" is in the document before it is written, so a quit right after keeps it.
    if (succeeded) {
        engine::Debug::Log("设置IsNeedLoadZipKey为0");
        FileVersionManager::Instance()->SetClientVersionValue(std::string(AssetSetting::IsNeedLoadZipKey), "0");
    }
    // Written after a failure too, only without the "0" set above.
    FileVersionManager::Instance()->SaveClientVersionDicToFile(PathUtil::GetPersistentAssetsWPath(std::string(AssetSetting::VersionJsonName)));
    engine::Debug::Log("回写完成");
    co_await engine::NextFrame{};
    if (!IsCurrent(generation)) co_return;
    engine::Debug::Log("设置状态为Finished");
    mState = ZipDownloadState::Finished;
    if (!succeeded) {
        engine::Debug::Log("上报结束下载错误码");
        engine::Debug::Log("下载失败, 错误码：" + std::to_string(mErrorCode.load()));
        Fail(mErrorCode);
        co_return;
    }
    engine::Debug::Log("下载成功");
    if (mSuccessCall) mSuccessCall(0);
}

// Only records the error. Tick reads the count and the timer on its next call and decides whether
// to report.
void ZipDownLoadManager::OnMissionError(ZipErrorCode errorCode, const std::string&) {
    mErrorCode = static_cast<std::int32_t>(errorCode);
    ++mErrorMissoinCount;
    if (errorCode == ZipErrorCode::MissionPerDownloadVoError && mErrorMissionTimer) mErrorMissionTimer->StartTimerAsync();
}

// Moves the base that OnTaskProgress adds to: with mProcessedCount at 38 and 5 packages finished
// it becomes 43, and a later event with count 2 reports 45.
void ZipDownLoadManager::OnMissionFinished(std::int64_t processSize, std::int64_t processCount) {
    mProcessedSize += processSize;
    mProcessedCount += static_cast<std::int32_t>(processCount);
}

// Both lists and the dirty flag change under one lock, so a save takes a package's files into both
// or into neither.
void ZipDownLoadManager::OnTaskSucceed(const ZipValidationData& validedFiles) {
    std::lock_guard lock(mVariableLock);
    for (const auto& [name, vo] : validedFiles.filesToValidate) {
        mLocalSuccessfullyDecompressedFileList.TryAdd(name, vo);
        mValidatedForClientList[name] = vo;
    }
    // The limit in Tick thus counts errors since the last validated package: nine errors, a
    // success and nine more do not reach 10.
    mErrorMissoinCount = 0;
    mDirtyStateFlag = true;
}

void ZipDownLoadManager::OnTaskProgress(ZipMissionTaskType missionType, std::int64_t processedCount, std::int64_t processedSize) {
    // The numbers match ZipDownloadState: 5 Downloading, 6 UnZiping, 7 ZipValidating.
    const int stage = missionType == ZipMissionTaskType::Unzip ? 6 : missionType == ZipMissionTaskType::Validation ? 7 : 5;
    int total = 0;
    for (const auto& pipeline : mZipMissionManagers) total += pipeline->TotalTaskCount();
    const bool updaterRuns = mProgressUpdateCoroutine.IsRunning();
    // Once the periodic updater runs, it does the reporting; only the resume pass still reports
    // here as well.
    if (mState == ZipDownloadState::Restore || !updaterRuns) {
        Report(stage, mProcessedCount + static_cast<int>(processedCount), total, (mProcessedSize + processedSize) / kKb, mTotalSize / kKb);
    }
    // all_of is true for an empty list, so without the first test the updater would start with no
    // pipeline to watch.
    const bool allUnzipping = !mZipMissionManagers.empty() &&
                              std::all_of(mZipMissionManagers.begin(), mZipMissionManagers.end(), [](const auto& pipeline) {
                                  return pipeline->MissionTaskType() == ZipMissionTaskType::Unzip;
                              });
    if (!updaterRuns && allUnzipping) {
        mProgressUpdateCoroutine = CoroutineMgr::Instance().StartCoroutine(ProgressUpdateCoroutine(mGeneration));
    }
}

engine::Routine ZipDownLoadManager::ProgressUpdateCoroutine(Generation generation) {
    while (IsCurrent(generation)) {
        int done = 0;
        int total = 0;
        for (const auto& pipeline : mZipMissionManagers) {
            done += pipeline->SuccessedTaskCount();
            total += pipeline->TotalTaskCount();
        }
        Report(7, done, total, 0, 0);
        co_await engine::WaitForSecondsRealtime{0.1f};
    }
}

engine::Routine ZipDownLoadManager::PeriodicSaveCoroutine(Generation generation) {
    // Runs until a newer generation starts; a change made before that is saved by the finish or
    // by the stop.
    while (IsCurrent(generation)) {
        co_await engine::WaitForSecondsRealtime{static_cast<float>(SAVE_INTERVAL)};
        if (!IsCurrent(generation)) co_return;
        bool dirty = false;
        {
            // The lock covers only the read. The save below takes the same non-recursive mutex,
            // and holding it across the wait would block the handlers.
            std::lock_guard lock(mVariableLock);
            dirty = mDirtyStateFlag;
        }
        if (dirty && !mSavingFlag) co_await SaveStateNowCoroutine(false);
    }
}

engine::Routine ZipDownLoadManager::SaveStateNowCoroutine(bool isSaveForced) {
    if (mSavingFlag) {
        // A periodic save gives way to the one in progress; a forced one waits its turn. Nothing
        // suspends between the end of the wait and setting the flag, so two waiters cannot both
        // get through.
        if (!isSaveForced) co_return;
        while (mSavingFlag) co_await engine::NextFrame{};
    }
    mSavingFlag = true;
    // The validated files join a client list that holds what its file holds, never an empty one
    // in its place.
    co_await RsyncExternalData();
    FileVersionManager* versions = FileVersionManager::Instance();
    FileDic record;
    FileDic validated;
    {
        std::lock_guard lock(mVariableLock);
        record = mLocalSuccessfullyDecompressedFileList;
        validated = std::move(mValidatedForClientList);
        // A moved-from container has no guaranteed content, so it is emptied explicitly.
        mValidatedForClientList.Clear();
        // Cleared in the same lock as the copy: a package validated during the write sets it again
        // and goes into the next save.
        mDirtyStateFlag = false;
    }
    // Must precede TakeClientListSave, so the list taken for writing already holds these files.
    // That call sits in the lambda's capture and therefore runs here, before the worker starts.
    versions->AddZipListToClientDic(&validated);
    {
        CpuIntensiveTask write([versions, &record, list = versions->TakeClientListSave(), recordPath = mLocalSuccessfullyDecompressedFilePath] {
            // The client file list first: a file the resume record names is always in it too.
            if (versions->WriteClientListSave(list)) BinaryUtil::Serialize(record, recordPath);
        });
        co_await write.Run();
    }
    mSavingFlag = false;
}

void ZipDownLoadManager::Tick(float) {
    // The count is zeroed and the timer put back before Fail, so one overrun is reported once and
    // not on every tick. Neither branch ends the pipelines itself.
    if (mErrorMissoinCount >= MAX_ERROR_MISSION) {
        Trace("超过最大错误次数，停止下載");
        mErrorMissoinCount = 0;
        StopErrorTimer();
        Fail(-4);
    } else if (mErrorMissionTimer && (mErrorTimerEnded->exchange(false) || mErrorMissionTimer->IsRunningAndTimeout())) {
        Trace("超时，停止下載");
        mErrorMissoinCount = 0;
        StopErrorTimer();
        Fail(-3);
    }
}

// A stop after the countdown's end finds the timer no longer running and would leave it without
// time, so the next refused package would end it at once: the time is put back either way.
void ZipDownLoadManager::StopErrorTimer() {
    if (!mErrorMissionTimer) return;
    mErrorMissionTimer->StopTimer();
    mErrorMissionTimer->ResetTimer();
    mErrorTimerEnded->store(false);
}

bool ZipDownLoadManager::StopDownloadZip() {
    if (mState != ZipDownloadState::Downloading && mState != ZipDownloadState::Restore) return true;
    // Raised first: handlers and posted progress are outdated before routines and pipelines are
    // taken down.
    ++mGeneration;
    for (const auto& routine : mRoutines) CoroutineMgr::Instance().StopCoroutine(routine);
    mRoutines.clear();
    StopProgressUpdater();
    DisposePipelines();
    // A change validated before the stop still reaches the disk.
    bool dirty = false;
    {
        std::lock_guard lock(mVariableLock);
        dirty = mDirtyStateFlag;
    }
    if (dirty) {
        // A save cut off by the loop above can no longer clear its flag, and the forced save would
        // wait for it forever.
        mSavingFlag = false;
        mRoutines.push_back(CoroutineMgr::Instance().StartCoroutine(SaveStateNowCoroutine(true)));
    }
    // On false the state stays as it was, so a repeated call goes through the stop again instead
    // of returning true at the top.
    if (!DownloadManager::Instance()->StopDownload(-1, FlowTag)) return false;
    mState = ZipDownloadState::Uninitialized;
    return true;
}

}  // namespace Qolibs
