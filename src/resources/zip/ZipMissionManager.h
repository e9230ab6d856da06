#pragma once
// Carries the packages of one zip download run through three stages on background threads:
// download, unzip, validation. Each stage has a queue and a bound on how many of its tasks run
// at once; a finished task's result becomes the next stage's task, and a validated package is
// reported with the records of its files. An error ends only its own package. Only Dispose stops
// the pipeline.
//
// The owner uses it from the main thread. Events are raised on the pipeline's threads (progress
// on the thread that reports it). The destructor disposes and waits for every thread of the
// pipeline, so it must not run inside one of the events. Its threads come from `startThread`; a
// task whose thread cannot start fails like a task whose body threw, and a run whose monitor
// cannot start fails every package.
#include <cstdint>
#include <memory>
#include <stop_token>
#include <vector>

#include "engine/runtime/Event.h"
#include "resources/zip/IMissionTask.h"
#include "resources/zip/JobThreads.h"
#include "resources/zip/ZipStageFactory.h"

namespace Qolibs {

class ZipMissionManager {
public:
    // bytes processed, packages succeeded
    using AllTasksCompletedEvent = engine::Event<std::int64_t, std::int64_t>;
    // stage, processed count, total count, processed bytes, total bytes (always 0)
    using ProgressUpdatedEvent =
        engine::Event<ZipMissionTaskType, std::int64_t, std::int64_t, std::int64_t, std::int64_t>;
    using ZipValidSucceedEvent = engine::Event<const std::shared_ptr<ZipValidationData>&>;
    using MissionErrorEvent = engine::Event<ZipErrorCode, const std::string&>;

    ZipMissionManager(int totalCoreRes, int maxDownloadTaskCount, int maxUnzipTaskCount, int maxValidationTaskCount,
                      ZipStageFactory stageFactory, JobThreads::Starter startThread = JobThreads::StartThread);
    ~ZipMissionManager();
    ZipMissionManager(const ZipMissionManager&) = delete;
    ZipMissionManager& operator=(const ZipMissionManager&) = delete;

    // Adds every download task of the run and starts the pipeline; once per manager.
    void AddDownloadTasks(const std::vector<std::shared_ptr<IMissionTask>>& tasks);
    // Subscribes and queues one task without counting it or starting anything.
    void AddDownloadTask(std::shared_ptr<IMissionTask> task);
    // Cancels, drops the queued tasks and lets the running ones end on their own; safe to call
    // again.
    void Dispose();

    const std::stop_source& TaskMonitorCancellationTokenSource() const;
    bool AllTasksCompleted() const;
    bool AllCoreResDownloaded() const;
    ZipMissionTaskType MissionTaskType() const;
    void SetMissionTaskType(ZipMissionTaskType type);
    int SuccessedTaskCount() const;
    int TotalTaskCount() const;

    AllTasksCompletedEvent& OnAllTasksCompleted();
    ProgressUpdatedEvent& OnProgressUpdated();
    ZipValidSucceedEvent& OnZipValidSucceed();
    MissionErrorEvent& OnMissionError();

    // Milliseconds between two progress events; reports in between only update the sums.
    double ProgressUpdateInterval() const;

    // What the pipeline's threads have done so far, for tests that must know a thread had its
    // chance before they check that it did nothing: how many times a stage's dispatcher found no
    // permit free, and how many stage tasks are running (each until its end is fully counted).
    int PermitRefusals(ZipMissionTaskType stage) const;
    int RunningTaskCount() const;

    // Writes the pipeline's diagnostic lines to the engine's log.
    static bool TestCode;

private:
    struct Pipeline;

    std::shared_ptr<Pipeline> mPipeline;
    std::uint64_t mQuitToken;
};

}  // namespace Qolibs
