#pragma once
// The unzip stage for one downloaded package: extracts it into the package's staging folder on a
// thread of its own, with up to three attempts, against a time-out that grows with the package,
// and maps every extracted file to its record in the sub-zip file list for validation.
#include <cstdint>
#include <memory>
#include <stop_token>

#include "resources/zip/IMissionTask.h"
#include "resources/zip/ZipFileList.h"
#include "resources/zip/ZipStaging.h"

namespace Qolibs {

class ZipUnzipTask : public IMissionTask {
public:
    static constexpr std::int32_t RETRY_LIMIT = 3;
    static constexpr std::int32_t BASE_TIMEOUT = 50000;   // milliseconds
    static constexpr std::int32_t TIMEOUT_PER_MB = 2000;  // milliseconds
    static constexpr std::int64_t MB = 1048576;

    // A null file list maps no path.
    ZipUnzipTask(std::shared_ptr<ZipUnzipResult> result, std::stop_token cancellationToken, ZipStaging staging,
                 SharedZipFileList subZipFileList);

    bool ExecuteAsync() override;
    ZipMissionTaskType Stage() const override { return ZipMissionTaskType::Unzip; }
    const char* TypeName() const override { return "ZipUnzipTask"; }

    // The extraction limit for a package of that many bytes, in milliseconds.
    static std::int32_t TimeoutFor(std::int64_t fileLength);

    const std::stop_token& CancellationToken() const { return mCancellationToken; }

    // Writes the task's log lines to the engine's log.
    static bool TestCode;

private:
    bool UnzipAsync(const std::string& zipFilePath);
    bool MapExtractedFiles(const std::vector<std::string>& extracted, const std::string& root);

    std::stop_token mCancellationToken;
    ZipStaging mStaging;
    SharedZipFileList mSubZipFileList;
    std::shared_ptr<ZipValidationData> mZipValidationData;
    std::shared_ptr<ZipUnzipResult> mUnzipResult;
};

}  // namespace Qolibs
