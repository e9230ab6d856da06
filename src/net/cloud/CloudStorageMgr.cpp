/*
 * Runs object-storage operations through a replaceable client that Init creates. Bucket
 * operations, listing and deletion go through Call on the main thread, while PutObject and
 * GetObject go through Transfer, which starts the client's transfer, waits for it on a separate
 * thread and posts progress and result back to the main thread. Each task ends in Finish, which
 * runs the result call and completes it. mPending holds the waiting threads' futures so that
 * quitting can wait for them.
 */
#include "net/cloud/CloudStorageMgr.h"

#include <atomic>
#include <cassert>
#include <chrono>
#include <filesystem>
#include <sstream>

#include "core/config/Settings.h"
#include "core/log/Debuger.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/MainThread.h"
#include "engine/runtime/MainThreadOwned.h"
#include "net/cloud/LocalStorageClient.h"
#include "net/cloud/TransferProgress.h"

namespace Qolibs {
namespace {

constexpr const char* kNotInitialised = "云桶未初始化";
constexpr const char* kGeneralFailure = "Cloud storage failure: ";
constexpr const char* kClientFailure = "Cloud storage client failure: ";
constexpr const char* kServiceFailure = "Cloud storage service failure: ";

// Lets WaitForTransfers find the manager without building one; null until Instance() has first
// run.
std::atomic<CloudStorageMgr*> gCreated{nullptr};

// Splits at commas, dropping empty parts and duplicates but keeping spaces: "a,,b,a" gives a and
// b.
std::set<std::string> FailingKeys(const std::string& list) {
    std::set<std::string> keys;
    std::istringstream in(list);
    for (std::string key; std::getline(in, key, ',');) {
        if (!key.empty()) keys.insert(key);
    }
    return keys;
}

// Returns a reference so that SetClientFactory can replace the default, which reads the settings
// only when Init calls it.
IStorageClient::Factory& Factory() {
    static IStorageClient::Factory factory = [](const StorageClientConfig& config,
                                                const StorageCredentials& credentials) {
        const Settings& settings = Settings::Instance();
        std::string root = settings.CloudStorageRoot();
        if (root.empty()) root = engine::Application::persistentDataPath() + "/CloudStorage";
        std::filesystem::create_directories(root);
        return std::make_unique<LocalStorageClient>(root, config, credentials, FailingKeys(settings.CloudFailKeys()));
    };
    return factory;
}

// The result call, then completion: a task is done only after its call ran, even a failing one.
void Finish(const std::shared_ptr<StorageTask>& task, const CloudStorageMgr::ResultCall& resultCall, bool result) {
    if (resultCall) {
        try {
            resultCall(result);
        } catch (const std::exception& error) {
            Debuger::Error("cloud storage result call failed: {0}", std::string(error.what()));
        }
    }
    task->Complete();
}

}  // namespace

CloudStorageMgr& CloudStorageMgr::Instance() {
    static CloudStorageMgr instance;
    return instance;
}

CloudStorageMgr::CloudStorageMgr() { gCreated.store(this); }

// Takes effect at the next Init; a client already made stays in use.
void CloudStorageMgr::SetClientFactory(IStorageClient::Factory factory) { Factory() = std::move(factory); }

void CloudStorageMgr::WaitForTransfers() {
    CloudStorageMgr* mgr = gCreated.load();
    if (mgr == nullptr) return;
    std::vector<std::future<void>> pending;
    {
        std::lock_guard lock(mgr->mPendingMutex);
        // Taken out under the lock and waited for without it, so Transfer is not held up
        // meanwhile. Transfers added after the swap are not waited for.
        pending.swap(mgr->mPending);
    }
    // Once these return, the waiters have posted their results, but the posted calls may not have
    // run yet.
    for (auto& waiter : pending) waiter.wait();
}

void CloudStorageMgr::Init(const std::string& appId, const std::string& region, const std::string& bucket,
                           const std::string& secretId, const std::string& secretKey, bool isDebug) {
    assert(engine::MainThread::IsMainThread());
    mAppid = appId;
    mRegion = region;
    mBucket = bucket;
    mSecretId = secretId;
    mSecretKey = secretKey;
    const StorageClientConfig config{kConnectionTimeoutMs, kReadWriteTimeoutMs, true, appId, region, isDebug};
    mStorageClient = Factory()(config, StorageCredentials{secretId, secretKey, kKeyDurationSeconds});
}

// Tells whether Init got five non-empty values; the operations themselves test mStorageClient
// instead.
bool CloudStorageMgr::IsInitFinish() const {
    return !mAppid.empty() && !mRegion.empty() && !mBucket.empty() && !mSecretId.empty() && !mSecretKey.empty();
}

// Gives nullopt both without a client and after a logged client or service failure; other
// exceptions pass to the caller. The result is wrapped in an optional, which cannot hold void, so
// calls with nothing to return answer true.
template <class F>
auto CloudStorageMgr::Call(F call) -> std::optional<decltype(call(std::declval<IStorageClient&>()))> {
    assert(engine::MainThread::IsMainThread());
    if (!mStorageClient) {
        Debuger::Warning(kNotInitialised);
        return std::nullopt;
    }
    try {
        return call(*mStorageClient);
    } catch (const StorageClientException& error) {
        Debuger::Warning(std::string(kClientFailure) + error.what());
    } catch (const StorageServiceException& error) {
        Debuger::Warning(std::string(kServiceFailure) + error.errorDescription());
    }
    return std::nullopt;
}

void CloudStorageMgr::PutBucket() {
    Call([this](IStorageClient& client) {
        try {
            Debuger::Log(client.PutBucket(mBucket).description);
        } catch (const StorageServiceException& error) {
            // 409 is HTTP's conflict status, taken here to mean the bucket is there already. Other
            // codes are rethrown for Call to log.
            if (error.statusCode() != 409) throw;
            Debuger::Warning("Bucket Already exists.");
        }
        return true;
    });
}

std::optional<std::vector<std::string>> CloudStorageMgr::GetBucketList() {
    return Call([](IStorageClient& client) { return client.GetBucketList(); });
}

void CloudStorageMgr::DeleteBucket() {
    Call([this](IStorageClient& client) {
        Debuger::Log(client.DeleteBucket(mBucket).description);
        return true;
    });
}

std::optional<std::vector<std::string>> CloudStorageMgr::GetObjectList() {
    return Call([this](IStorageClient& client) { return client.GetObjectList(mBucket); });
}

void CloudStorageMgr::DeleteObject(const std::string& cosKey) {
    Call([&](IStorageClient& client) {
        Debuger::Log(client.DeleteObject(mBucket, cosKey).description);
        return true;
    });
}

// Uploads the regular files directly inside localDir, not those in subfolders, each with its bare
// file name as the key. It blocks the main thread while it waits for the uploads to end.
void CloudStorageMgr::UploadDirectory(const std::string& localDir) {
    assert(engine::MainThread::IsMainThread());
    if (!mStorageClient) {
        Debuger::Warning(kNotInitialised);
        return;
    }
    // Kept outside the call so that uploads already started are still waited for when the client
    // refuses a later one.
    std::vector<std::future<StorageResult>> uploads;
    const bool prepared = Call([&](IStorageClient& client) {
                              for (const auto& entry : std::filesystem::directory_iterator(localDir)) {
                                  if (!entry.is_regular_file()) continue;
                                  const std::string path = entry.path().string();
                                  Debuger::Log("Enqueue Upload: " + path);
                                  uploads.push_back(client.Upload(mBucket, entry.path().filename().string(), path, {}));
                              }
                              return true;
                          }).has_value();
    std::vector<std::string> failures;
    for (auto& upload : uploads) {
        try {
            // get() rethrows the upload's failure; collecting it lets the loop go on to the
            // remaining uploads.
            upload.get();
        } catch (const std::exception& error) {
            failures.emplace_back(error.what());
        }
    }
    if (!prepared) return;
    Debuger::Log("Upload Directory Complete");
    if (failures.empty()) return;
    Debuger::Warning("These failures were raised while waiting for all uploads:");
    for (const std::string& failure : failures) Debuger::Warning("\n" + std::string(49, '-') + "\n" + failure);
}

std::shared_ptr<StorageTask> CloudStorageMgr::PutObject(const std::string& cosKey, const std::string& localFilePath,
                                                        ProgressCall progressCall, ResultCall resultCall) {
    // The lambda can capture by reference because Transfer calls it before returning. The key
    // becomes the task's value, whereas GetObject passes none.
    return Transfer(
        cosKey,
        [&](IStorageClient::ProgressReport progress) {
            return mStorageClient->Upload(mBucket, cosKey, localFilePath, std::move(progress));
        },
        std::move(progressCall), std::move(resultCall));
}

std::shared_ptr<StorageTask> CloudStorageMgr::GetObject(const std::string& cosKey, const std::string& localDir,
                                                        const std::string& localFileName, ProgressCall progressCall,
                                                        ResultCall resultCall) {
    return Transfer(
        std::nullopt,
        [&](IStorageClient::ProgressReport progress) {
            return mStorageClient->Download(mBucket, cosKey, localDir, localFileName, std::move(progress));
        },
        std::move(progressCall), std::move(resultCall));
}

std::shared_ptr<StorageTask> CloudStorageMgr::Transfer(std::optional<std::string> value, const Start& start,
                                                       ProgressCall progressCall, ResultCall resultCall) {
    assert(engine::MainThread::IsMainThread());
    auto task = std::make_shared<StorageTask>(std::move(value));
    if (!mStorageClient) {
        Debuger::Warning(kNotInitialised);
        // Here, and when the start fails, the result call runs before the caller has received the
        // task.
        Finish(task, resultCall, false);
        return task;
    }
    // Workers hold the calls, which may carry script handles, but only the main thread runs or
    // releases them. The filter lives on the transfer's worker; each change is posted.
    auto progress = engine::MainThreadOwned(std::move(progressCall));
    auto result = engine::MainThreadOwned(std::move(resultCall));
    auto filter = std::make_shared<TransferProgress>();
    auto report = [filter, progress](std::uint64_t completed, std::uint64_t total) {
        const auto percent = filter->Next(completed, total);
        // Nothing is posted without a progress call or when the filter gives no value. The number
        // is copied because the worker moves on before the main thread uses it.
        if (percent && *progress) engine::MainThread::Post([progress, p = *percent] { (*progress)(p); });
    };
    std::future<StorageResult> transfer;
    try {
        transfer = start(report);
    } catch (const StorageClientException& error) {
        Debuger::Warning(std::string(kClientFailure) + error.what());
    } catch (const StorageServiceException& error) {
        Debuger::Warning(std::string(kServiceFailure) + error.errorDescription());
    } catch (const std::exception& error) {
        Debuger::Warning(std::string(kGeneralFailure) + error.what());
    }
    // A default-made future is invalid, so this one test covers all the catches above.
    if (!transfer.valid()) {
        Finish(task, *result, false);
        return task;
    }
    // launch::async forces a real thread; a deferred task would not start until someone waited for
    // it. The lambda is mutable because get() changes the future it owns.
    auto waiter = std::async(std::launch::async, [task, result, transfer = std::move(transfer)]() mutable {
        bool succeeded = false;
        try {
            Debuger::Log(transfer.get().description);
            succeeded = true;
        } catch (const std::exception& error) {
            Debuger::Warning(std::string(kGeneralFailure) + error.what());
        }
        engine::MainThread::Post([task, result, succeeded] { Finish(task, *result, succeeded); });
    });
    std::lock_guard lock(mPendingMutex);
    // Destroying a future from std::async blocks until its task ends, so only finished ones are
    // removed here.
    std::erase_if(mPending, [](const std::future<void>& pending) {
        return pending.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    // For the same reason the new future must be stored: dropped here, it would hold up Transfer
    // until the transfer ended.
    mPending.push_back(std::move(waiter));
    return task;
}

}  // namespace Qolibs
