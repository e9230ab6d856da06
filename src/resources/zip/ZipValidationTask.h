#pragma once
// The last stage for one unzipped package: tests every staged file against its record (core
// files by MD5 digest, the others by length) within 300 seconds, and only once all have passed
// moves them into the live content folder, each by one rename over its target.
#include <atomic>
#include <cstdint>
#include <memory>
#include <stop_token>

#include "resources/zip/IMissionTask.h"
#include "resources/zip/ZipStaging.h"

namespace Qolibs {

class ZipValidationTask : public IMissionTask {
public:
    static constexpr std::int32_t Timeout = 300000;  // milliseconds

    ZipValidationTask(std::shared_ptr<ZipValidationData> data, std::stop_token cancellationToken, ZipStaging staging);

    bool ExecuteAsync() override;
    ZipMissionTaskType Stage() const override { return ZipMissionTaskType::Validation; }
    const char* TypeName() const override { return "ZipValidationTask"; }

    const std::stop_token& CancellationToken() const { return mCancellationToken; }
    // How many times the time-out wait has looked whether the files are done: once it has, the
    // time-out runs from a start already taken.
    int TimeOutChecks() const { return mTimeOutChecks; }

    // Raises the time-out, cancellation and read-failure errors.
    static bool TestCode;

private:
    bool ValidateFilesAsync();
    // True when every file passed; the first failure raises its error and ends the test.
    bool ValidateFiles(const std::stop_token& stop);
    bool MoveIntoPlace();

    std::stop_token mCancellationToken;
    ZipStaging mStaging;
    std::shared_ptr<ZipValidationData> mNeedValidationData;
    std::shared_ptr<ZipValidationData> mValidatedData;
    std::atomic<int> mTimeOutChecks{0};
};

}  // namespace Qolibs
