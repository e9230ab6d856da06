#pragma once
// The download stage for one package: hands one request to the file downloader, watches it every
// 100 ms until the downloader reports an end, gives up when no new byte arrived for more than
// 120 s on the monotonic clock, stops watching once the pipeline is cancelled, and completes with
// the downloaded file's record.
//
// The downloader's callbacks arrive on the main thread and may come after the task is gone: they
// reach the task through a shared state that the task detaches when it is destroyed.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <stop_token>
#include <string>

#include "core/data/ZipVersionVo.h"
#include "resources/download/DownloadVo.h"
#include "resources/zip/IMissionTask.h"

namespace Qolibs {

class ZipDownloadTask : public IMissionTask {
public:
    static constexpr double timeOutSeconds = 120;

    // `subZipCdnUrl`: the package folder's address; the package is stored below `zipGameResPath`
    // (the zip flow's folder) under its name, with ".temp" appended while it downloads.
    ZipDownloadTask(const ZipVersionVo& zipVo, const std::string& subZipCdnUrl, const std::string& zipGameResPath,
                    int flowTag, std::stop_token cancellationToken);
    ~ZipDownloadTask() override;

    bool ExecuteAsync() override;
    ZipMissionTaskType Stage() const override { return ZipMissionTaskType::Download; }
    const char* TypeName() const override { return "ZipDownloadTask"; }

    const DownloadVo& Request() const { return *mNeedDownloadZipVo; }
    // How many times the poll has checked the download's growth: a test waits on it before it
    // moves the clock or checks that the task is still running.
    int StallChecks() const { return mStallChecks; }

    // Downloader callbacks (main thread).
    void OnDownloadVoError(const DownloadVo& downUnit, const std::string& msg, bool isOutRetryCount);
    void OnDownloadProgress(const DownloadVo& downUnit, std::int64_t curSize, std::int64_t allSize);
    void OnDownloadVoCompleted(const DownloadVo& downUnit, bool isCanceled);

    // Writes the task's log lines to the engine's log.
    static bool TestCode;

private:
    struct Link {
        std::mutex mutex;
        ZipDownloadTask* task;
    };

    bool DownloadAsync();
    void Poll();
    void CheckDownloadSpeed();

    std::atomic<bool> mIsCallbackComplete{false};
    std::atomic<bool> mIsDownloadSuccess{false};
    std::shared_ptr<ZipUnzipResult> mZipUnzipResult;
    std::atomic<std::int64_t> mProcessedSize{0};
    // The last growth seen plus the limit, kept as one reading: "more than the limit" then holds
    // exactly as the clock passes it, with no rounding of a difference of two readings.
    double mStallDeadline = 0;
    std::int64_t mLastTimeCheckSize = 0;
    std::atomic<bool> mTimeoutExceeded{false};
    std::atomic<int> mStallChecks{0};
    std::stop_token mCancellationToken;
    std::mutex mResultLock;  // the result record: written by the main thread, read by the job
    DownloadVoPtr mNeedDownloadZipVo;
    std::shared_ptr<Link> mLink;
};

}  // namespace Qolibs
