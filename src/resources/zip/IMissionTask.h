#pragma once
// One package in one stage of the zip pipeline. ExecuteAsync runs the stage on the calling
// background job and raises OnCompletion exactly once, before it returns, with the stage's
// result record.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <variant>

#include "engine/runtime/Event.h"
#include "resources/zip/ZipErrorCode.h"
#include "resources/zip/ZipMissionTaskType.h"
#include "resources/zip/ZipUnzipResult.h"
#include "resources/zip/ZipValidationData.h"

namespace Qolibs {

// A stage's result record; monostate when there is none.
using MissionResult =
    std::variant<std::monostate, std::shared_ptr<ZipUnzipResult>, std::shared_ptr<ZipValidationData>>;

class IMissionTask {
public:
    using CompletionEvent = engine::Event<IMissionTask&, bool, const MissionResult&>;
    using ErrorEvent = engine::Event<IMissionTask&, ZipErrorCode, const std::string&>;
    // processCount, totalCount, processSize, totalSize
    using ProgressEvent = engine::Event<IMissionTask&, std::int64_t, std::int64_t, std::int64_t, std::int64_t>;

    IMissionTask();
    virtual ~IMissionTask() = default;
    IMissionTask(const IMissionTask&) = delete;
    IMissionTask& operator=(const IMissionTask&) = delete;

    // True when the stage succeeded.
    virtual bool ExecuteAsync() = 0;
    virtual ZipMissionTaskType Stage() const = 0;
    // The task's class name, for the pipeline's log lines.
    virtual const char* TypeName() const = 0;

    // Distinct for every task of the program's run.
    std::uint64_t Id() const { return mId; }
    // True the first time only: whoever wins reports this task's end (OnCompletion, or the
    // pipeline for a body that threw before it got there).
    bool ClaimCompletion() { return !mCompletionClaimed.exchange(true); }

    CompletionEvent OnCompletion;
    ErrorEvent OnError;
    ProgressEvent OnProgress;

protected:
    // Raises OnCompletion unless this task's end has been reported already.
    void Complete(bool success, const MissionResult& resultData);

private:
    const std::uint64_t mId;
    std::atomic<bool> mCompletionClaimed{false};
};

}  // namespace Qolibs
