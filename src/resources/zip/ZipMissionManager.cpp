/*
 * Moves packages through download, unzip and validation, each stage with its own queue and its own
 * limit on parallel jobs. AddDownloadTasks fills the download queue and starts a monitor thread,
 * which dispatches the downloads itself and gives the other two stages a dispatcher thread each. A
 * dispatcher takes a permit, pops a task and starts a job; the task's completion event then builds
 * the task of the next stage and queues it there. A package that ends, well or badly, raises one
 * of two counts and goes through FinishOne, which raises the final event when the ends match the
 * total. Dispose stops the dispatching, and the manager's destructor also joins the threads.
 */
#include "resources/zip/ZipMissionManager.h"

#include <cmath>

#include <atomic>
#include <chrono>
#include <iterator>
#include <limits>
#include <map>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

#include "core/errors/ObjectDisposedException.h"
#include "core/runtime/TaskSlots.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/Debug.h"
#include "resources/zip/MissionQueue.h"

namespace Qolibs {

bool ZipMissionManager::TestCode = true;

namespace {
constexpr std::chrono::milliseconds kIdleWait{100};

void Info(const std::string& line) {
    if (ZipMissionManager::TestCode) engine::Debug::Log(line);
}
void Warn(const std::string& line) {
    if (ZipMissionManager::TestCode) engine::Debug::LogWarning(line);
}
void Error(const std::string& line) {
    if (ZipMissionManager::TestCode) engine::Debug::LogError(line);
}

const char* ResultTypeName(const MissionResult& result) {
    if (std::holds_alternative<std::shared_ptr<ZipUnzipResult>>(result)) return "ZipUnzipResult";
    if (std::holds_alternative<std::shared_ptr<ZipValidationData>>(result)) return "ZipValidationData";
    return "null";
}
}  // namespace

// Everything the pipeline's threads touch; they keep it alive while they run.
struct ZipMissionManager::Pipeline : std::enable_shared_from_this<Pipeline> {
    struct Stage {
        const char* failureText;
        TaskSlots semaphore;
        MissionQueue queue;
        std::atomic<int> running{0};
    };

    // Each Stage is initialised in place, since its queue holds a mutex and its counter is an
    // atomic, and neither can be copied or moved.
    Pipeline(int totalCoreRes, int maxDownload, int maxUnzip, int maxValidation, ZipStageFactory factory,
             JobThreads::Starter startThread)
        : download{"Download task failed: ", TaskSlots(maxDownload), {}, {}},
          unzip{"Unzip task failed: ", TaskSlots(maxUnzip), {}, {}},
          validation{"Validation task failed: ", TaskSlots(maxValidation), {}, {}},
          mTotalCoreRes(totalCoreRes),
          stageFactory(std::move(factory)),
          threads(std::move(startThread)) {}

    std::stop_source mTaskMonitorCancellationTokenSource;
    // A std::stop_source has no disposed state, so this flag stands for it: Dispose sets it and
    // SuccessorToken refuses to work after it.
    std::atomic<bool> sourceDisposed{false};
    Stage download, unzip, validation;
    // Minus infinity makes the first progress report pass the interval test whatever the clock
    // shows.
    double lastProgressUpdateTime = -std::numeric_limits<double>::infinity();
    const int mTotalCoreRes;
    std::atomic<int> mDownloadedCoreRes{0};
    std::atomic<int> mTotalTasks{0};
    std::atomic<int> mSuccessfulFinishedTasks{0};
    std::atomic<int> mFailedFinishedTasks{0};
    std::atomic<int> finishedTasks{0};  // both counts together, for the one completion test
    // Keyed by task id. Entries stay after a download has ended, so the sums over this map keep
    // the bytes of finished packages.
    std::map<std::uint64_t, std::pair<std::int64_t, std::int64_t>> mDownloadTaskProgress;  // bytes, count
    std::mutex taskProgressLock;
    AllTasksCompletedEvent onAllTasksCompleted;
    ProgressUpdatedEvent onProgressUpdated;
    ZipValidSucceedEvent onZipValidSucceed;
    MissionErrorEvent onMissionError;
    std::atomic<ZipMissionTaskType> missionTaskType{ZipMissionTaskType::Idle};
    double progressUpdateInterval = 20;
    const ZipStageFactory stageFactory;
    JobThreads threads;

    std::stop_token Token() const { return mTaskMonitorCancellationTokenSource.get_token(); }

    // Types other than Unzip and Validation, Idle among them, give the download stage.
    Stage& StageOf(ZipMissionTaskType type) {
        if (type == ZipMissionTaskType::Unzip) return unzip;
        if (type == ZipMissionTaskType::Validation) return validation;
        return download;
    }

    void Subscribe(IMissionTask& task, bool withProgress) {
        // A strong pointer would close a cycle: the pipeline owns its queues, a queue owns the
        // task, and the task's events would own the pipeline.
        std::weak_ptr<Pipeline> self = weak_from_this();
        // A task may outlive the pipeline; its late events then reach nobody.
        task.OnCompletion.Subscribe([self](IMissionTask& t, bool success, const MissionResult& result) {
            if (auto pipeline = self.lock()) pipeline->OnTaskCompleted(t, success, result);
        });
        task.OnError.Subscribe([self](IMissionTask& t, ZipErrorCode code, const std::string& error) {
            if (auto pipeline = self.lock()) pipeline->OnTaskError(t, code, error);
        });
        if (!withProgress) return;
        task.OnProgress.Subscribe([self](IMissionTask& t, std::int64_t processCount, std::int64_t totalCount,
                                         std::int64_t processSize, std::int64_t totalSize) {
            if (auto pipeline = self.lock()) pipeline->OnTaskProgress(t, processCount, totalCount, processSize, totalSize);
        });
    }

    void TaskMonitor() {
        const std::stop_token token = Token();
        while (!token.stop_requested()) {
            if (download.running < download.semaphore.Available() && unzip.running < unzip.semaphore.Available() &&
                validation.running < validation.semaphore.Available()) {
                // The dispatchers may use a bare `this`, as the monitor's thread holds the
                // pipeline and they are joined at the end of this block. They watch `token`, not
                // the stop token of their own jthread, so that join lasts until the run is
                // cancelled, even though ProcessDownloadQueue returns as soon as the download
                // queue is empty.
                std::jthread unzipDispatcher([this, token] { ProcessStageQueue(unzip, token); });
                std::jthread validationDispatcher([this, token] { ProcessStageQueue(validation, token); });
                ProcessDownloadQueue(token);
            } else {
                std::this_thread::sleep_for(kIdleWait);
            }
        }
        // Only a cancellation ends the monitor, and a cancelled run reports no completion.
        Info("TaskMonitor : Task monitoring was gracefully canceled.");
    }

    void ProcessDownloadQueue(const std::stop_token& token) {
        while (!download.queue.Empty() && !token.stop_requested()) TakeAndStart(download, token);
    }

    // The unzip and validation dispatchers wait for work until the run is cancelled.
    void ProcessStageQueue(Stage& stage, const std::stop_token& token) {
        while (!token.stop_requested()) {
            if (stage.queue.Empty()) {
                stage.queue.WaitForTask(token, kIdleWait);
            } else {
                TakeAndStart(stage, token);
            }
        }
    }

    void TakeAndStart(Stage& stage, const std::stop_token& token) {
        // The permit comes before the pop, so a task without a free slot stays in the queue, where
        // Counts sees it and Dispose can drop it.
        if (!stage.semaphore.Acquire(token)) return;
        // May be null although the caller saw a task: Dispose can clear the queue while this
        // thread waits for the permit. The permit then has to go back.
        std::shared_ptr<IMissionTask> task = stage.queue.TryPop();
        // A job whose start comes after cancellation never runs.
        if (!task || token.stop_requested()) {
            stage.semaphore.Release();
            return;
        }
        // Raised before the thread starts, because a short job could otherwise reach LeaveStage
        // first and take the count below zero.
        ++stage.running;
        try {
            // The captured `self` keeps the pipeline alive for the whole job, and with it the
            // `stage` reference, which points into the pipeline.
            threads.Spawn([self = shared_from_this(), &stage, task] { self->RunStage(stage, *task); });
        } catch (const std::system_error& error) {
            // The job never ran, so its bookkeeping is done here: the package is failed, then the
            // count and the permit are given back as RunStage would have done.
            FailUnreported(stage, *task, error);
            LeaveStage(stage);
        }
    }

    // ExecuteAsync can raise the completion event itself, so OnTaskCompleted runs inside this
    // call, while the task still holds its permit. LeaveStage follows both the normal return and a
    // caught exception, which gives each started job one release.
    void RunStage(Stage& stage, IMissionTask& task) {
        try {
            task.ExecuteAsync();
        } catch (const std::exception& error) {
            FailUnreported(stage, task, error);
        }
        LeaveStage(stage);
    }

    // A task that ended without reporting it (its body threw, or its thread never started)
    // counts as a failed package.
    void FailUnreported(const Stage& stage, IMissionTask& task, const std::exception& error) {
        Error(stage.failureText + std::string(error.what()));
        // The claim keeps a package from being counted twice when its task had already claimed its
        // end before the exception.
        if (task.ClaimCompletion()) CountFailure(task, {});
    }

    void LeaveStage(Stage& stage) {
        // The count drops before the permit is released; the other way round, the next job could
        // start while this one still counts, and `running` would exceed the stage's limit.
        --stage.running;
        stage.semaphore.Release();
    }

    // Without its monitor no package of the run can start: each fails, and the last one's end
    // raises the completion.
    void FailQueued(const std::exception& error) {
        Error(std::string("TaskMonitor cannot start: ") + error.what());
        // With 3 queued packages the loop takes finishedTasks to 1, 2 and 3, and the third matches
        // the total. This needs mTotalTasks to be set already. The completion event is then raised
        // on the thread that called AddDownloadTasks.
        while (std::shared_ptr<IMissionTask> task = download.queue.TryPop()) {
            if (task->ClaimCompletion()) CountFailure(*task, {});
        }
    }

    // Routes a finished task by its stage and the type of its data. Download and unzip results
    // become the next stage's task, and the package stays open; a failure, an empty result or a
    // passed validation closes it through FinishOne.
    void OnTaskCompleted(IMissionTask& task, bool success, const MissionResult& resultData) {
        if (!success || std::holds_alternative<std::monostate>(resultData)) {
            CountFailure(task, resultData);
            return;
        }
        const auto* unzipResult = std::get_if<std::shared_ptr<ZipUnzipResult>>(&resultData);
        const auto* validationData = std::get_if<std::shared_ptr<ZipValidationData>>(&resultData);
        if (task.Stage() == ZipMissionTaskType::Download && unzipResult) {
            // A download that the downloader cancelled arrives here as successful but with
            // needUnzippFile unset. Its error was raised by the task itself, so the package is
            // only counted as failed.
            if (!(*unzipResult)->needUnzippFile) return CountEmptyResult(task);
            Info("解压队列插入zip：" + *(*unzipResult)->needUnzippFile);
            HandOver(stageFactory.makeUnzipTask(*unzipResult, SuccessorToken()), unzip);
            // The reported type turns to Unzip once no download is waiting, even if others are
            // still running.
            if (download.queue.Empty() && missionTaskType != ZipMissionTaskType::Unzip)
                missionTaskType = ZipMissionTaskType::Unzip;
        } else if (task.Stage() == ZipMissionTaskType::Unzip && validationData) {
            if ((*validationData)->filesToValidate.empty()) return CountEmptyResult(task);
            HandOver(stageFactory.makeValidationTask(*validationData, SuccessorToken()), validation);
        } else if (task.Stage() == ZipMissionTaskType::Validation && validationData) {
            for (const auto& [path, record] : (*validationData)->filesToValidate) {
                // Counts packages, not files: one with 40 files, 3 of them core, adds 1 to
                // mDownloadedCoreRes, because the loop stops at the first core file.
                if (!record.IsCoreRes) continue;
                Info("核心资源下载数量：" + std::to_string(++mDownloadedCoreRes));
                break;
            }
            onZipValidSucceed.Invoke(*validationData);
            // The success is counted before FinishOne, which reads this count for the final event;
            // the last package would be missing from it otherwise.
            ++mSuccessfulFinishedTasks;
            FinishOne();
        } else {
            Info(std::string("啥情况：数据: ") + task.TypeName() + " 直接被抛弃掉,  " + ResultTypeName(resultData));
            return;
        }
        ConsistencyLine(task);
    }

    // A disposed pipeline hands nothing over.
    std::stop_token SuccessorToken() const {
        // The throw comes while the arguments of HandOver are still being built, so nothing has
        // been subscribed or queued by then.
        if (sourceDisposed) throw ObjectDisposedException("CancellationTokenSource");
        return Token();
    }

    void HandOver(std::shared_ptr<IMissionTask> successor, Stage& stage) {
        // Subscribed before the push: once queued, the task can be started by a dispatcher at
        // once, and its completion would reach nobody. Progress is left out, since only downloads
        // feed the byte sums.
        Subscribe(*successor, false);
        stage.queue.Push(std::move(successor));
    }

    // A stage that produced no data: the package fails without a second error. It may be the
    // last package of the run, so it takes the completion test like any other end.
    void CountEmptyResult(IMissionTask& task) {
        Error(std::string("任务完成：") + task.TypeName() + " 但是数据为空");
        ++mFailedFinishedTasks;
        FinishOne();
    }

    void CountFailure(IMissionTask& task, const MissionResult& resultData) {
        ++mFailedFinishedTasks;
        Info("任务数量：" + Counts() + ", 当前任务类型：" + task.TypeName());
        Info(std::string("任务失败，resultData 为 ") + ResultTypeName(resultData) + "，任务数量：" + Counts() +
             ", 当前任务类型：" + task.TypeName());
        if (const auto* failed = std::get_if<std::shared_ptr<ZipUnzipResult>>(&resultData))
            Info("下载任务失败名称：" + (*failed)->zipName.value_or(""));
        FinishOne();
    }

    // The finished count and the test against the total are one atomic step, so the last two
    // packages ending together raise the event once.
    void FinishOne() {
        // With a total of 3, two packages ending together get 2 and 3 from the increment, and only
        // the one that got 3 goes on.
        if (++finishedTasks != mTotalTasks) return;
        Info("所有任务完成");
        // The lock inside FinishedProgress is released before the event is raised, so its
        // listeners run without it.
        const auto [processedSize, processedCount] = FinishedProgress();
        onAllTasksCompleted.Invoke(processedSize, processedCount);
    }

    std::pair<std::int64_t, std::int64_t> FinishedProgress() {
        std::int64_t bytes = 0;
        {
            std::lock_guard lock(taskProgressLock);
            for (const auto& [id, progress] : mDownloadTaskProgress) bytes += progress.first;
        }
        return {bytes, mSuccessfulFinishedTasks};
    }

    void OnTaskProgress(IMissionTask& task, std::int64_t processCount, std::int64_t, std::int64_t processSize,
                        std::int64_t) {
        std::lock_guard lock(taskProgressLock);
        // Replaces the task's last value, as the sizes are running totals: 300 and then 500 from
        // one download plus 200 from another sum to 700. It is stored before the interval test, so
        // a report that raises no event still counts in the next one.
        if (task.Stage() == ZipMissionTaskType::Download) mDownloadTaskProgress[task.Id()] = {processSize, processCount};
        // Whole microseconds, so an interval of exactly 20 ms is not lost to rounding.
        const double now = std::round(engine::MonotonicClock::Now() * 1e6) / 1000.0;
        // The interval is in milliseconds and has to be exceeded: after an event at 1000.0, a
        // report at 1020.0 is held back and one at 1020.001 passes.
        if (now - lastProgressUpdateTime <= progressUpdateInterval) return;
        lastProgressUpdateTime = now;
        std::int64_t bytes = 0;
        for (const auto& [id, progress] : mDownloadTaskProgress) bytes += progress.first;
        // Raised with taskProgressLock held, which keeps these events in order. A listener must
        // not cause another progress report on the same thread, as the mutex is not recursive.
        onProgressUpdated.Invoke(missionTaskType, mSuccessfulFinishedTasks, mTotalTasks, bytes, 0);
    }

    // Logs the error and passes it on without counting anything; the failure is counted when the
    // task completes.
    void OnTaskError(IMissionTask&, ZipErrorCode errorCode, const std::string& error) {
        Error(ZipErrorCodeName(errorCode) + " 错误码 : " + error);
        onMissionError.Invoke(errorCode, error);
    }

    // "{total} ？？ succeeded + failed + running (3) + queued (3)".
    std::string Counts(int* sum = nullptr) const {
        // The eight values are read one after another, not as one snapshot, so the sum can be off
        // for a moment while other threads move tasks along.
        const int parts[] = {mSuccessfulFinishedTasks, mFailedFinishedTasks, download.running, unzip.running,
                             validation.running, download.queue.Size(), unzip.queue.Size(), validation.queue.Size()};
        std::string text = std::to_string(mTotalTasks) + " ？？ ";
        int total = 0;
        for (std::size_t i = 0; i < std::size(parts); ++i) {
            text += (i == 0 ? "" : " + ") + std::to_string(parts[i]);
            total += parts[i];
        }
        if (sum) *sum = total;
        return text;
    }

    // The ending task still counts as running and its successor as queued: a consistent pipeline
    // adds up to the total plus one.
    void ConsistencyLine(IMissionTask& task) const {
        int sum = 0;
        const std::string counts = Counts(&sum);
        const std::string line = "任务数量：" + counts + ", 总数：" + std::to_string(sum) + ", 当前任务类型：" + task.TypeName();
        // Example with a total of 5: 1 succeeded, 2 downloads running of which one is just ending,
        // 1 unzip running, 1 download queued and the new unzip task queued give 6. After a
        // validation the raised success count takes the successor's place. A mismatch changes only
        // the log level.
        if (sum == mTotalTasks + 1) {
            Info(line);
        } else {
            Warn(line);
        }
    }

    void Dispose() {
        // The exchange lets one caller request the stop; a repeated call logs an error but still
        // empties the queues. The flag is set before the queues are cleared, so a job that ends
        // from then on is refused by SuccessorToken. Running jobs are not waited for, and dropped
        // tasks are not counted, so a run that loses queued packages here does not reach its
        // total.
        if (sourceDisposed.exchange(true)) {
            Error(std::string("MissionManager.Dispose Exception: ") +
                  ObjectDisposedException("CancellationTokenSource").what());
        } else {
            mTaskMonitorCancellationTokenSource.request_stop();
        }
        download.queue.Clear();
        unzip.queue.Clear();
        validation.queue.Clear();
        Info("MissionManager.Dispose : TaskMonitor canceled and all resources are disposed");
    }
};

ZipMissionManager::ZipMissionManager(int totalCoreRes, int maxDownloadTaskCount, int maxUnzipTaskCount,
                                     int maxValidationTaskCount, ZipStageFactory stageFactory,
                                     JobThreads::Starter startThread)
    : mPipeline(std::make_shared<Pipeline>(totalCoreRes, maxDownloadTaskCount, maxUnzipTaskCount,
                                           maxValidationTaskCount, std::move(stageFactory), std::move(startThread))) {
    // A weak pointer, so the application's quit event does not keep the pipeline alive.
    mQuitToken = engine::Application::quitting().Subscribe([pipeline = std::weak_ptr<Pipeline>(mPipeline)] {
        if (auto alive = pipeline.lock()) alive->Dispose();
    });
}

ZipMissionManager::~ZipMissionManager() {
    engine::Application::quitting().Unsubscribe(mQuitToken);
    // Skipped after an earlier Dispose, which would only log an error the second time. The stop
    // has to come before JoinAll, because the monitor runs until it is requested.
    if (!mPipeline->sourceDisposed) mPipeline->Dispose();
    mPipeline->threads.JoinAll();
}

void ZipMissionManager::AddDownloadTasks(const std::vector<std::shared_ptr<IMissionTask>>& tasks) {
    for (const auto& task : tasks) AddDownloadTask(task);
    // Set before the monitor starts, so no package can end while the total is still missing. With
    // an empty list FinishOne is not reached and no completion event follows, although
    // AllTasksCompleted already returns true.
    mPipeline->mTotalTasks = static_cast<int>(tasks.size());
    Info("共有" + std::to_string(tasks.size()) + "个下载任务， 其中核心任务 " + std::to_string(mPipeline->mTotalCoreRes) +
         " 个");
    try {
        mPipeline->threads.Spawn([pipeline = mPipeline] { pipeline->TaskMonitor(); });
    } catch (const std::system_error& error) {
        mPipeline->FailQueued(error);
    }
}

void ZipMissionManager::AddDownloadTask(std::shared_ptr<IMissionTask> task) {
    mPipeline->Subscribe(*task, true);
    mPipeline->download.queue.Push(std::move(task));
}

void ZipMissionManager::Dispose() { mPipeline->Dispose(); }

const std::stop_source& ZipMissionManager::TaskMonitorCancellationTokenSource() const {
    return mPipeline->mTaskMonitorCancellationTokenSource;
}

// Turns true slightly before the completion event, since both counts are raised ahead of
// FinishOne. It is also true before anything was added, as 0 + 0 equals 0.
bool ZipMissionManager::AllTasksCompleted() const {
    return mPipeline->mSuccessfulFinishedTasks + mPipeline->mFailedFinishedTasks == mPipeline->mTotalTasks;
}

bool ZipMissionManager::AllCoreResDownloaded() const {
    return mPipeline->mTotalCoreRes == mPipeline->mDownloadedCoreRes;
}

ZipMissionTaskType ZipMissionManager::MissionTaskType() const { return mPipeline->missionTaskType; }

void ZipMissionManager::SetMissionTaskType(ZipMissionTaskType type) { mPipeline->missionTaskType = type; }

int ZipMissionManager::SuccessedTaskCount() const { return mPipeline->mSuccessfulFinishedTasks; }

int ZipMissionManager::TotalTaskCount() const { return mPipeline->mTotalTasks; }

// The event lives in the pipeline, so the reference must not outlast it. Listeners belong here
// before AddDownloadTasks, since jobs can raise events as soon as the monitor runs, and they are
// called on the pipeline's threads.
ZipMissionManager::AllTasksCompletedEvent& ZipMissionManager::OnAllTasksCompleted() {
    return mPipeline->onAllTasksCompleted;
}

ZipMissionManager::ProgressUpdatedEvent& ZipMissionManager::OnProgressUpdated() { return mPipeline->onProgressUpdated; }

ZipMissionManager::ZipValidSucceedEvent& ZipMissionManager::OnZipValidSucceed() { return mPipeline->onZipValidSucceed; }

ZipMissionManager::MissionErrorEvent& ZipMissionManager::OnMissionError() { return mPipeline->onMissionError; }

double ZipMissionManager::ProgressUpdateInterval() const { return mPipeline->progressUpdateInterval; }

int ZipMissionManager::PermitRefusals(ZipMissionTaskType stage) const {
    return mPipeline->StageOf(stage).semaphore.Refusals();
}

// Three separate reads: a package moving between stages at that moment can be counted twice or not
// at all.
int ZipMissionManager::RunningTaskCount() const {
    return mPipeline->download.running + mPipeline->unzip.running + mPipeline->validation.running;
}

}  // namespace Qolibs
