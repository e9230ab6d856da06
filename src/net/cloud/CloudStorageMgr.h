#pragma once
// The client's wrapper over cloud object storage: one bucket, named with the credentials at Init
// by the caller (nothing of them is built in, and the credentials are never logged). Buckets and
// objects are listed, made and deleted synchronously; uploads and downloads return an awaitable
// task at once and run on workers. Their progress and result calls reach the main thread, in
// order, and a task is done only after its result call. Every failure is logged as a warning and
// reported only as none, false or a missing value. Main thread only.
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "net/cloud/IStorageClient.h"
#include "net/cloud/StorageTask.h"

namespace Qolibs {

class CloudStorageMgr {
public:
    using ProgressCall = std::function<void(std::int64_t percent)>;
    using ResultCall = std::function<void(bool success)>;

    static constexpr int kConnectionTimeoutMs = 60000;
    static constexpr int kReadWriteTimeoutMs = 40000;
    static constexpr int kKeyDurationSeconds = 600;

    static CloudStorageMgr& Instance();
    // The client Init creates; by default the local storage under the setting cloud.storage_root.
    static void SetClientFactory(IStorageClient::Factory factory);
    // At quit: waits for every transfer, if the wrapper exists.
    static void WaitForTransfers();

    void Init(const std::string& appId, const std::string& region, const std::string& bucket,
              const std::string& secretId, const std::string& secretKey, bool isDebug);
    bool IsInitFinish() const;

    void PutBucket();
    std::optional<std::vector<std::string>> GetBucketList();
    void DeleteBucket();
    // Every file directly in localDir, under its name. A missing folder throws
    // std::filesystem::filesystem_error.
    void UploadDirectory(const std::string& localDir);
    std::shared_ptr<StorageTask> PutObject(const std::string& cosKey, const std::string& localFilePath,
                                           ProgressCall progressCall = {}, ResultCall resultCall = {});
    std::optional<std::vector<std::string>> GetObjectList();
    std::shared_ptr<StorageTask> GetObject(const std::string& cosKey, const std::string& localDir,
                                           const std::string& localFileName, ProgressCall progressCall = {},
                                           ResultCall resultCall = {});
    void DeleteObject(const std::string& cosKey);

private:
    CloudStorageMgr();
    using Start = std::function<std::future<StorageResult>(IStorageClient::ProgressReport)>;
    std::shared_ptr<StorageTask> Transfer(std::optional<std::string> value, const Start& start,
                                          ProgressCall progressCall, ResultCall resultCall);
    template <class F>
    auto Call(F call) -> std::optional<decltype(call(std::declval<IStorageClient&>()))>;

    std::unique_ptr<IStorageClient> mStorageClient;
    std::string mAppid;
    std::string mRegion;
    std::string mBucket;
    std::string mSecretId;
    std::string mSecretKey;
    // The workers that await transfers and post their ends; the lock is the only state they share.
    std::mutex mPendingMutex;
    std::vector<std::future<void>> mPending;
};

}  // namespace Qolibs
