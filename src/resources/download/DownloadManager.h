#pragma once
// The single HTTP file downloader of the update road: requests are queued as jobs, fetched by a
// pool of worker threads (each keeps one engine::WebRequest, and with it its connections, for its
// life), retried up to five attempts, and reported on the main thread from the tick.
//
// Every request carries its flow's tag: a flow's own stop cancels only that flow's jobs, while
// the scripts' StopDownload and the quit's StopDownloadExit act on every job.
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/runtime/ILoopIns.h"
#include "core/runtime/TickedSingleton.h"
#include "resources/download/DownloadFileVo.h"
#include "resources/download/DownloadVo.h"

namespace Qolibs {

class DownloadManager : public ILoopIns {
public:
    using JobPtr = std::shared_ptr<DownloadFileVo>;

    // Created on first use, on the main thread: registers with the tick list.
    static DownloadManager* Instance();
    // The instance when it was created already; teardown must not create it.
    static DownloadManager* Existing();
    ~DownloadManager() override;

    int MAX_THREAD_COUNT = 20;
    int FORCE_ONE_READ_SIZE = 0;
    bool IsPrintLog = false;

    // Progress, completions, errors, then at most one new worker.
    void Tick(float dt) override;

    // Queues one request; starts a worker at once while fewer than MAX_THREAD_COUNT are registered.
    void DownloadAsync(DownloadVoPtr info, int limitSpeed, int delayMilliSeconds);
    // On the calling thread, up to three attempts, no callbacks; true once one completes.
    bool DownloadSync(DownloadVoPtr info, int specialLimitSpeed);

    // Every job. A module number cancels that module's running and queued jobs and answers
    // true; -1 drops everything waiting and cancels every running job, answering whether no
    // worker is registered.
    bool StopDownload(int moduleType);
    // Only the jobs of one flow; -1 answers whether none of that flow's jobs still runs.
    bool StopDownload(int moduleType, int flowTag);
    // At quit: cancels every job and joins every worker.
    void StopDownloadExit();

    // The total limit in KB/s; read, a worker's share of it (0: none).
    float ThreadLimitSpeed() const;
    void SetThreadLimitSpeed(float limitSpeed);

    // The stall check: a job whose position has not moved for 35 s on the monotonic clock is
    // restarted (its attempt ends in ReDownload). `dt` is not used for timing: fixed-step runs
    // pass frame time far faster than real time.
    void UpdateException(float dt);
    // How many times the stall check has compared the workers' positions.
    int StallChecks() const;

    // Worker threads: bytes received, counted per thread.
    void AddDownLoadSize(std::int64_t size);
    float GetDownLoadKbSzie(bool isClear);
    int GetRunThreadCount() const;
    bool CheckNetworkActive() const;

private:
    struct ErrorReport {
        JobPtr job;
        std::string tip;
        bool isOutRetryCount;
    };
    struct Worker {
        std::thread thread;
        bool ended = false;
    };

    friend class TickedSingleton<DownloadManager>;
    DownloadManager();

    // Requires mLock.
    void StartWorker();
    void ThreadLoop(int workerId);
    // Takes the next job for the worker, or ends its registration; requires mLock.
    JobPtr TakeJob(int workerId);
    void Settle(int workerId, const JobPtr& job);
    void Stop(int moduleType, const int* flowTag, bool& noneRunning);
    void JoinEndedWorkers();

    void UpdateProgress();
    void UpdateComplete();
    void UpdateError();
    void UpdateThread();

    mutable std::mutex mLock;
    float mAllLimitSpeed = 0;
    std::deque<JobPtr> mReadyQueueList;
    std::map<int, JobPtr> mRunningDic;  // every registered worker; its job or none
    std::vector<JobPtr> mCompleteList;
    std::vector<ErrorReport> mErrorList;
    std::map<std::thread::id, std::int64_t> mDownloadSizeDic;
    std::map<int, std::int64_t> mExceptionSizeDic;
    double mExceptionStart = -1;  // monotonic seconds of the last stall check; -1: none yet
    int mStallChecks = 0;
    std::map<int, JobPtr> mUnNormalThreadDic;
    std::map<int, Worker> mWorkers;
    int mNextWorkerId = 0;
};

}  // namespace Qolibs
