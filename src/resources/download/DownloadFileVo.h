#pragma once
// One download job: performs attempts of one request. An attempt asks for the size when the
// request has none (an answer of 0 stands only for a request with an MD5, which then decides
// whether the empty file is the right one), transfers into the partial file (resuming a partial
// file of a file of at least RecoverSize bytes with a byte range; a smaller file, never resumed,
// is written unnamed and linked into place), checks the byte counts, moves the partial file into
// place and checks the MD5, hashed as the bytes are written. The downloader reads State, the try
// count and Tip. Its requests go directly (no proxy), without the 100-continue handshake, and
// share name lookups and TLS sessions with the other workers; HTTPS follows TlsSettings.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/net/WebRequest.h"
#include "resources/download/DownloadState.h"
#include "resources/download/DownloadVo.h"

namespace Qolibs {

class DownloadFileVo {
public:
    static constexpr std::int64_t RecoverSize = 1048576;
    static constexpr std::int64_t OneReadSize = 1048576;
    static constexpr long RequestTimeOutWait = 5000;

    DownloadFileVo(DownloadVoPtr downUnit, int limitSpeed, int delayMilliSeconds);

    void SetCancel(bool isCancel) { mIsCancel = isCancel; }
    bool GetCancel() const { return mIsCancel; }
    void SetReDownload(bool isReDownload) { mIsReDownload = isReDownload; }
    bool GetReDownload() const { return mIsReDownload; }
    // After attempts 1 and 3 a failure is reported although a retry follows.
    bool IsNeedErrorCall() const { return mTryCount == 1 || mTryCount == 3; }
    bool IsOutRetryCount() const { return mTryCount > 4; }
    int TryCount() const { return mTryCount; }

    // One attempt over `request`, whose kept-alive connections it may reuse. Never throws.
    void Run(engine::WebRequest& request);

    std::string Tip() const;
    void SetTip(std::string tip);

    const DownloadVoPtr DownVo;
    std::atomic<std::int64_t> StartSize{0};
    std::atomic<std::int64_t> CurSize{0};
    std::atomic<std::int64_t> AllSize{0};
    std::atomic<DownloadState> State{DownloadState::None};

    // Time-out of a transfer by the file's size: 25 s up to 5 MiB, 30 s up to 10 MiB, 35 s above.
    static long TimeOutFor(std::int64_t allSize);
    // The pause that brings this transfer's average rate down to `limitKb` KB/s, at most one
    // second; 0 when the rate is below the limit or nothing can be judged yet.
    static long LimitSleepMilliseconds(float limitKb, std::int64_t received, double elapsedSeconds);

private:
    struct Transfer;

    bool ResetSize(engine::WebRequest& request);
    bool Download(engine::WebRequest& request);
    // Opens the file this attempt writes into: a new one, or the partial file to resume. True
    // when the partial file was complete already and has been moved into place instead.
    bool OpenPartial(Transfer& transfer, bool printLog);
    // The transfer's request: GET with this system's headers, time-outs by size, the byte range
    // of a resume, and the callbacks that write, watch for a stop and note the response.
    engine::WebRequestOptions TransferOptions(Transfer& transfer);
    bool CheckMd5();
    float GetLimitSpeed() const;
    // The length the server announces; -1 when the question fails or the answer has none.
    std::int64_t GetWebFileSize(engine::WebRequest& request, const std::string& url);
    static std::string GetMD5HashFromFile(const std::string& filePath);
    // The outcome of the transfer once everything is closed; true for a success.
    bool Finish(const std::string& partialPath);

    // Writes one piece of the body; false stops the transfer.
    bool OnWrite(Transfer& transfer, std::string_view data);
    bool Stopped() const { return mIsCancel || mIsReDownload; }

    int mSpecialLimitSpeed;
    int mDelayMilliSeconds = 0;
    std::atomic<int> mTryCount{0};
    std::atomic<bool> mIsCancel{false};
    std::atomic<bool> mIsReDownload{false};
    std::string mTransferMd5;  // of the file this attempt wrote; empty when it wrote none
    mutable std::mutex mTipMutex;
    std::string mTip;
};

}  // namespace Qolibs
