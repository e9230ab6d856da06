/*
 * Builds one download request, starts it and then blocks its job thread in a polling loop until
 * the downloader reports an end, the run is cancelled or the download stalls. The two sides meet
 * in a few atomics: the callbacks store the size and the outcome, and the loop reads them. The
 * record of the stored file passes between them under its own lock. On the way out a copy of that
 * record goes to Complete, whatever the outcome.
 */
#include "resources/zip/ZipDownloadTask.h"

#include <chrono>
#include <thread>

#include "engine/runtime/Clock.h"
#include "engine/runtime/Debug.h"
#include "resources/download/DownloadManager.h"

namespace Qolibs {

bool ZipDownloadTask::TestCode = true;

namespace {
constexpr int kPollSteps = 50;  // 50 real steps of 2 ms: one 100 ms poll that ends early on news
constexpr auto kPollStep = std::chrono::milliseconds(2);

void Info(const std::string& line) {
    if (ZipDownloadTask::TestCode) engine::Debug::Log(line);
}
}  // namespace

ZipDownloadTask::ZipDownloadTask(const ZipVersionVo& zipVo, const std::string& subZipCdnUrl,
                                 const std::string& zipGameResPath, int flowTag, std::stop_token cancellationToken)
    : mZipUnzipResult(std::make_shared<ZipUnzipResult>()),
      mCancellationToken(std::move(cancellationToken)),
      mNeedDownloadZipVo(std::make_shared<DownloadVo>()),
      mLink(std::make_shared<Link>()) {
    mLink->task = this;
    DownloadVo& request = *mNeedDownloadZipVo;
    const std::string name = zipVo.Name.value_or("");
    request.Name = name;
    request.DownUrl = subZipCdnUrl + "/" + name + "?v=" + zipVo.FileMd5.value_or("");
    // For example, the name "core.zip" below "/data/zip" gives SavePath "/data/zip/core.zip" and
    // TempSavePath "/data/zip/core.zip.temp".
    request.SavePath = zipGameResPath + "/" + name;
    request.TempSavePath = request.SavePath + ".temp";
    request.TotalSize = zipVo.TotalSize;
    request.MD5 = zipVo.FileMd5.value_or("");
    request.FileType = zipVo.FileType;
    request.ModuleType = zipVo.ModuleType;
    request.FlowTag = flowTag;
    const std::weak_ptr<Link> link = mLink;
    // The mutex stays held during the call, so the destructor waits for a running callback, and a
    // later one finds a null task or no Link at all.
    const auto withTask = [link](auto&& call) {
        const auto held = link.lock();
        if (!held) return;
        std::lock_guard lock(held->mutex);
        if (held->task) call(*held->task);
    };
    request.CompleteFun = [withTask](DownloadVo& vo, bool isCanceled) {
        withTask([&](ZipDownloadTask& task) { task.OnDownloadVoCompleted(vo, isCanceled); });
    };
    request.ErrorFun = [withTask](DownloadVo& vo, const std::string& msg, bool isOutRetryCount) {
        withTask([&](ZipDownloadTask& task) { task.OnDownloadVoError(vo, msg, isOutRetryCount); });
    };
    request.ProgressFun = [withTask](DownloadVo& vo, std::int64_t curSize, std::int64_t allSize) {
        withTask([&](ZipDownloadTask& task) { task.OnDownloadProgress(vo, curSize, allSize); });
    };
}

ZipDownloadTask::~ZipDownloadTask() {
    std::lock_guard lock(mLink->mutex);
    mLink->task = nullptr;
}

bool ZipDownloadTask::ExecuteAsync() {
    const bool result = DownloadAsync();
    Info("下载任务完成， 准备返回：" + mNeedDownloadZipVo->Name);
    std::shared_ptr<ZipUnzipResult> record;
    {
        std::lock_guard lock(mResultLock);
        // The next stage gets its own copy: a callback that arrives after a timeout or a
        // cancellation writes to the member record and cannot change the one handed on.
        record = std::make_shared<ZipUnzipResult>(*mZipUnzipResult);
    }
    Complete(result, record);
    return result;
}

bool ZipDownloadTask::DownloadAsync() {
    mStallDeadline = engine::MonotonicClock::Now() + timeOutSeconds;
    mLastTimeCheckSize = 0;
    DownloadManager::Instance()->DownloadAsync(mNeedDownloadZipVo, 0, 0);
    Poll();
    return mIsDownloadSuccess;
}

void ZipDownloadTask::Poll() {
    while (!mTimeoutExceeded) {
        if (mCancellationToken.stop_requested()) {
            mIsCallbackComplete = true;
            return;
        }
        if (mIsCallbackComplete) return;
        for (int step = 0; step < kPollSteps && !mIsCallbackComplete && !mCancellationToken.stop_requested(); ++step) {
            std::this_thread::sleep_for(kPollStep);
        }
        CheckDownloadSpeed();
    }
    // Reached only through the timeout, as the other ways out return inside the loop. Clearing the
    // flag overrides a completion that arrived since the last check.
    OnError.Invoke(*this, ZipErrorCode::MissionPerDownloadTimeOutFailed, "下载速度过慢 : " + mNeedDownloadZipVo->DownUrl);
    mIsDownloadSuccess = false;
}

// Any change of size moves the deadline, not only growth. With the limit of 120, a start at 1000
// sets it to 1120; a new size seen at 1050 moves it to 1170, and a check at exactly 1170 still
// passes.
void ZipDownloadTask::CheckDownloadSpeed() {
    const double now = engine::MonotonicClock::Now();
    const std::int64_t processed = mProcessedSize;
    if (processed != mLastTimeCheckSize) {
        mStallDeadline = now + timeOutSeconds;
        mLastTimeCheckSize = processed;
    } else if (now > mStallDeadline && !mIsCallbackComplete) {
        mTimeoutExceeded = true;
    }
    ++mStallChecks;
}

void ZipDownloadTask::OnDownloadProgress(const DownloadVo&, std::int64_t curSize, std::int64_t allSize) {
    // Sizes that repeat or fall are dropped, so this callback passes on growth only.
    if (curSize <= mProcessedSize) return;
    mProcessedSize = curSize;
    OnProgress.Invoke(*this, 0, 1, curSize, allSize);
}

void ZipDownloadTask::OnDownloadVoError(const DownloadVo&, const std::string& msg, bool isOutRetryCount) {
    const std::string& url = mNeedDownloadZipVo->DownUrl;
    if (isOutRetryCount) {
        mIsDownloadSuccess = false;
        mProcessedSize = 0;
        if (TestCode) engine::Debug::LogError("资源下载出错：" + url + " " + msg);
        OnError.Invoke(*this, ZipErrorCode::MissionPerDownloadVoError, url);
        // Set after the outcome and the error event: the polling thread may leave as soon as it
        // sees this flag, and Complete could then run ahead of the error.
        mIsCallbackComplete = true;
    } else if (TestCode) {
        engine::Debug::LogWarning("资源下载重试：" + url + " " + msg);
    }
    OnProgress.Invoke(*this, 0, 1, 0, 0);
}

void ZipDownloadTask::OnDownloadVoCompleted(const DownloadVo&, bool isCanceled) {
    const DownloadVo& request = *mNeedDownloadZipVo;
    Info(" 资源下载成功：" + request.DownUrl);
    if (isCanceled) {
        Info("下载过程中被取消：" + request.DownUrl);
        OnError.Invoke(*this, ZipErrorCode::MissionPerDownloadCanceled, request.DownUrl);
    } else {
        std::lock_guard lock(mResultLock);
        mZipUnzipResult->needUnzippFile = request.SavePath;
        mZipUnzipResult->zipName = request.Name;
        mZipUnzipResult->zipSize = request.TotalSize;
    }
    mIsDownloadSuccess = true;
    // Comes last, because the polling thread copies the record once it sees the flag.
    mIsCallbackComplete = true;
}

}  // namespace Qolibs
