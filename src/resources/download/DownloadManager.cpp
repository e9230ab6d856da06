/*
 * Runs queued download jobs on a bounded set of worker threads and hands their results to the
 * thread that calls Tick. A job goes from the ready queue to a worker, which performs one attempt
 * and then files the job under completed, failed or ready again. Tick empties the result lists,
 * calls the callbacks without holding the lock, joins finished threads and starts a worker when
 * jobs wait. The queues and maps are shared under mLock, and a running entry without a job still
 * occupies a worker slot. Cancelling only sets a flag on a running job, so its worker leaves later
 * by itself.
 */
#include "resources/download/DownloadManager.h"

#include <algorithm>
#include <atomic>
#include <exception>

#include "core/log/Debuger.h"
#include "core/runtime/TickedSingleton.h"
#include "engine/net/NetworkInterfaces.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/Debug.h"
#include "engine/net/WebRequest.h"

namespace Qolibs {
namespace {

// Least time between two stall checks; a worker whose byte position is the same at both counts as
// stalled.
constexpr double kStallSeconds = 35.0;

// Runs one callback; a failing one is logged and the rest of the batch is still delivered.
template <class F>
void Deliver(const char* what, const DownloadVo& vo, F&& call) {
    try {
        call();
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string("DownloadManager ") + what + " " + vo.Name + " " + error.what());
    }
}

}  // namespace

DownloadManager* DownloadManager::Instance() { return TickedSingleton<DownloadManager>::Instance(); }

DownloadManager* DownloadManager::Existing() { return TickedSingleton<DownloadManager>::Existing(); }

DownloadManager::DownloadManager() = default;

// Workers use the lock and the maps of this object, so they must be joined before the members are
// destroyed.
DownloadManager::~DownloadManager() { StopDownloadExit(); }

void DownloadManager::Tick(float) {
    UpdateProgress();
    UpdateComplete();
    UpdateError();
    UpdateThread();
}

void DownloadManager::DownloadAsync(DownloadVoPtr info, int limitSpeed, int delayMilliSeconds) {
    if (!info) return;
    auto job = std::make_shared<DownloadFileVo>(std::move(info), limitSpeed, delayMilliSeconds);
    std::lock_guard lock(mLock);
    mReadyQueueList.push_back(std::move(job));
    // The count includes workers that are between two jobs. The lock is still held here, as
    // StartWorker requires.
    if (static_cast<int>(mRunningDic.size()) < MAX_THREAD_COUNT) StartWorker();
}

// Runs up to three attempts on the calling thread and blocks until they end. The job never enters
// the queue or the running map, so StopDownload does not reach it and no callback is delivered
// from here.
bool DownloadManager::DownloadSync(DownloadVoPtr info, int specialLimitSpeed) {
    if (!info) return false;
    DownloadFileVo job(info, specialLimitSpeed, 0);
    engine::WebRequest request;
    bool completed = false;
    try {
        for (int attempt = 0; attempt < 3 && !completed; ++attempt) {
            job.Run(request);
            completed = job.State == DownloadState::Complete;
        }
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string("Error DownloadSync ") + DownloadStateName(job.State) + " " + info->Name + " " +
                                error.what() + " ");
    }
    return completed;
}

bool DownloadManager::StopDownload(int moduleType) {
    bool noneRunning = true;
    Stop(moduleType, nullptr, noneRunning);
    // For a particular module the answer is always true; only -1 reports whether work is still
    // running. Running entries are not removed here, so a caller may have to ask again until the
    // workers have left.
    return moduleType != -1 || noneRunning;
}

bool DownloadManager::StopDownload(int moduleType, int flowTag) {
    bool noneRunning = true;
    Stop(moduleType, &flowTag, noneRunning);
    return moduleType != -1 || noneRunning;
}

void DownloadManager::Stop(int moduleType, const int* flowTag, bool& noneRunning) {
    const auto matches = [&](const JobPtr& job) {
        return job && (flowTag == nullptr || job->DownVo->FlowTag == *flowTag) &&
               (moduleType == -1 || job->DownVo->ModuleType == moduleType);
    };
    // Flags a matching job and returns true, so that erase_if can cancel and remove in one pass.
    const auto cancel = [&](const JobPtr& job) {
        if (!matches(job)) return false;
        job->SetCancel(true);
        return true;
    };
    std::lock_guard lock(mLock);
    std::erase_if(mReadyQueueList, cancel);
    if (moduleType == -1) {
        std::erase_if(mCompleteList, cancel);
        std::erase_if(mErrorList, [&](const ErrorReport& report) { return cancel(report.job); });
        if (flowTag == nullptr) {
            mDownloadSizeDic.clear();
            mExceptionSizeDic.clear();
        }
    } else {
        // With a particular module the results stay listed but flagged; UpdateComplete and
        // UpdateError skip them later.
        for (const JobPtr& job : mCompleteList) cancel(job);
        for (const ErrorReport& report : mErrorList) cancel(report.job);
    }
    bool anyRunning = false;
    for (const auto& [id, job] : mRunningDic) {
        if (cancel(job)) anyRunning = true;
    }
    // Without a flow tag even an idle worker's entry counts as running; with one, only matching
    // jobs do.
    noneRunning = flowTag != nullptr ? !anyRunning : mRunningDic.empty();
}

void DownloadManager::StopDownloadExit() {
    StopDownload(-1);
    std::vector<std::thread> threads;
    {
        std::lock_guard lock(mLock);
        // Threads are moved out under the lock but joined after its release: a worker needs the
        // lock to leave ThreadLoop, so joining while holding it would deadlock. ThreadLoop
        // tolerates that its mWorkers entry is gone.
        for (auto& [id, worker] : mWorkers) threads.push_back(std::move(worker.thread));
        mWorkers.clear();
    }
    for (std::thread& thread : threads) {
        if (thread.joinable()) thread.join();
    }
}

float DownloadManager::ThreadLimitSpeed() const {
    std::lock_guard lock(mLock);
    if (mAllLimitSpeed <= 0 || mRunningDic.empty()) return 0;
    // The total is split evenly over all entries, idle ones included: 900 with three entries gives
    // 300 each.
    return mAllLimitSpeed / static_cast<float>(mRunningDic.size());
}

void DownloadManager::SetThreadLimitSpeed(float limitSpeed) {
    std::lock_guard lock(mLock);
    mAllLimitSpeed = limitSpeed;
}

void DownloadManager::UpdateException(float) {
    std::lock_guard lock(mLock);
    if (mRunningDic.empty()) {
        mExceptionSizeDic.clear();
        mExceptionStart = -1;
        return;
    }
    const double now = engine::MonotonicClock::Now();
    // A negative start means that no check has been made since the running map was last empty.
    // Emptied records also force a check at once, since there is nothing to compare with.
    if (mExceptionStart >= 0 && !mExceptionSizeDic.empty() && now - mExceptionStart < kStallSeconds) return;
    mExceptionStart = now;
    ++mStallChecks;
    mUnNormalThreadDic.clear();
    for (const auto& [id, job] : mRunningDic) {
        if (!job) continue;
        const std::int64_t position = job->CurSize;
        const auto recorded = mExceptionSizeDic.find(id);
        // A position recorded as 4096 and now 8192 is progress and replaces the record; still 4096
        // at the next check marks the job for another download.
        if (recorded == mExceptionSizeDic.end() || recorded->second != position) {
            mExceptionSizeDic[id] = position;
        } else {
            mUnNormalThreadDic[id] = job;
        }
    }
    for (const auto& [id, job] : mUnNormalThreadDic) job->SetReDownload(true);
}

int DownloadManager::StallChecks() const {
    std::lock_guard lock(mLock);
    return mStallChecks;
}

void DownloadManager::AddDownLoadSize(std::int64_t size) {
    std::lock_guard lock(mLock);
    mDownloadSizeDic[std::this_thread::get_id()] += size;
}

float DownloadManager::GetDownLoadKbSzie(bool isClear) {
    std::lock_guard lock(mLock);
    std::int64_t total = 0;
    for (const auto& [thread, size] : mDownloadSizeDic) total += size;
    if (isClear) mDownloadSizeDic.clear();
    // The bytes are summed before the integer division, so two threads with 512 each give 1, and
    // 1535 in total also gives 1.
    return static_cast<float>(total / 1024);
}

int DownloadManager::GetRunThreadCount() const {
    std::lock_guard lock(mLock);
    return static_cast<int>(mRunningDic.size());
}

bool DownloadManager::CheckNetworkActive() const {
    return engine::NetworkInterfaces::Reachability() != engine::NetworkReachability::NotReachable;
}

// The caller must hold mLock. The empty entry takes the slot before the thread runs, and the new
// thread waits for the lock in its first TakeJob, so its handle is stored before it can mark
// itself ended.
void DownloadManager::StartWorker() {
    const int id = mNextWorkerId++;
    mRunningDic[id] = nullptr;
    mWorkers[id].thread = std::thread([this, id] { ThreadLoop(id); });
}

void DownloadManager::ThreadLoop(int workerId) {
    engine::WebRequest request;
    // A worker never dies silently: whatever escapes is logged, and its entry leaves the map.
    try {
        for (;;) {
            JobPtr job;
            {
                std::lock_guard lock(mLock);
                job = TakeJob(workerId);
            }
            if (!job) break;
            // The attempt runs without the lock, so Tick and the other workers carry on during a
            // transfer.
            job->Run(request);
            std::lock_guard lock(mLock);
            Settle(workerId, job);
        }
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string("DownloadManager worker ended by an error: ") + error.what());
    } catch (...) {
        engine::Debug::LogError("DownloadManager worker ended by an unknown error");
    }
    std::lock_guard lock(mLock);
    mRunningDic.erase(workerId);
    if (auto worker = mWorkers.find(workerId); worker != mWorkers.end()) worker->second.ended = true;
}

// The caller must hold mLock. Finding the queue empty and giving up the slot happen under one
// lock, so a job added afterwards sees the lower count and can start a new worker.
DownloadManager::JobPtr DownloadManager::TakeJob(int workerId) {
    while (!mReadyQueueList.empty()) {
        JobPtr job = std::move(mReadyQueueList.front());
        mReadyQueueList.pop_front();
        // A job cancelled during a failed attempt may have been queued again; it is dropped here.
        if (!job || job->GetCancel()) {
            mRunningDic.erase(workerId);
            continue;
        }
        mRunningDic[workerId] = job;
        return job;
    }
    mRunningDic.erase(workerId);
    return nullptr;
}

void DownloadManager::Settle(int workerId, const JobPtr& job) {
    const DownloadState state = job->State;
    const bool retry = job->TryCount() <= 4;
    // The tip is copied now, because a job queued again may change it before the report is
    // delivered.
    const auto report = [&](bool isFinal) { mErrorList.push_back({job, job->Tip(), isFinal}); };
    switch (state) {
        case DownloadState::Complete:
            mCompleteList.push_back(job);
            // The worker keeps its slot while it goes for its next job.
            mRunningDic[workerId] = nullptr;
            return;
        case DownloadState::Cancel:
            mRunningDic.erase(workerId);
            return;
        case DownloadState::Error:
        case DownloadState::ReDownload:
            mRunningDic[workerId] = nullptr;
            break;
        default:
            mRunningDic.erase(workerId);
    }
    // A try count of 1 or 3 queues the job again and reports a failure that is not final, 2 or 4
    // queues it silently, and 5 only reports the final failure.
    if (retry) {
        mReadyQueueList.push_back(job);
        if (job->IsNeedErrorCall()) report(false);
    } else {
        report(true);
    }
}

void DownloadManager::JoinEndedWorkers() {
    std::vector<std::thread> ended;
    {
        std::lock_guard lock(mLock);
        for (auto it = mWorkers.begin(); it != mWorkers.end();) {
            if (it->second.ended) {
                ended.push_back(std::move(it->second.thread));
                it = mWorkers.erase(it);
            } else {
                ++it;
            }
        }
    }
    // A worker marks itself ended before its request is destroyed, so the join may wait for that;
    // it is done without the lock to hold up nobody else.
    for (std::thread& thread : ended) {
        if (thread.joinable()) thread.join();
    }
}

void DownloadManager::UpdateProgress() {
    std::vector<JobPtr> running;
    {
        std::lock_guard lock(mLock);
        if (mRunningDic.empty()) {
            mDownloadSizeDic.clear();
            return;
        }
        for (const auto& [id, job] : mRunningDic) {
            // The copied pointers keep the jobs alive once the lock is released, even if a worker
            // finishes meanwhile.
            if (job) running.push_back(job);
        }
    }
    for (const JobPtr& job : running) {
        DownloadVo& vo = *job->DownVo;
        if (job->GetCancel() || !vo.ProgressFun) continue;
        Deliver("progress", vo, [&] { vo.ProgressFun(vo, job->CurSize, job->AllSize); });
    }
}

void DownloadManager::UpdateComplete() {
    std::vector<JobPtr> completed;
    {
        std::lock_guard lock(mLock);
        completed.swap(mCompleteList);
    }
    for (const JobPtr& job : completed) {
        DownloadVo& vo = *job->DownVo;
        if (job->GetCancel()) continue;
        // A completed job has left the running map, so UpdateProgress no longer sees it and its
        // last progress is sent here.
        if (vo.ProgressFun) Deliver("progress", vo, [&] { vo.ProgressFun(vo, job->CurSize, job->AllSize); });
        // The progress callback may itself have cancelled the job, hence the second look.
        if (job->GetCancel()) continue;
        if (vo.CompleteFun) {
            Deliver("complete", vo, [&] { vo.CompleteFun(vo, job->State == DownloadState::Cancel); });
        }
    }
}

void DownloadManager::UpdateError() {
    std::vector<ErrorReport> errors;
    {
        std::lock_guard lock(mLock);
        errors.swap(mErrorList);
    }
    for (const ErrorReport& report : errors) {
        DownloadVo& vo = *report.job->DownVo;
        if (report.job->GetCancel() || !vo.ErrorFun) continue;
        Deliver("error", vo, [&] { vo.ErrorFun(vo, report.tip, report.isOutRetryCount); });
    }
}

void DownloadManager::UpdateThread() {
    JoinEndedWorkers();
    const auto wantsWorker = [this] {
        return !mReadyQueueList.empty() && static_cast<int>(mRunningDic.size()) < MAX_THREAD_COUNT;
    };
    {
        std::lock_guard lock(mLock);
        if (!wantsWorker()) return;
    }
    // Asking the system for its interfaces is slow: never while the workers wait for the lock.
    if (!CheckNetworkActive()) return;
    std::lock_guard lock(mLock);
    // The lock was released during the network query and the queue may have changed, so the
    // condition is tested again. At most one worker is started per call.
    if (wantsWorker()) StartWorker();
}

}  // namespace Qolibs
