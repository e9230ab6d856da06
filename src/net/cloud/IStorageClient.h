#pragma once
// What the cloud storage wrapper needs of an object storage service's client: its configuration
// and credentials, bucket and object calls, and transfers that run on workers and report their
// progress from there. Calls block the calling thread until the service answers. A client-side
// failure throws StorageClientException, an answer of the service StorageServiceException; a
// transfer that fails once started throws from its future.
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "net/cloud/StorageClientException.h"
#include "net/cloud/StorageServiceException.h"

namespace Qolibs {

struct StorageClientConfig {
    int connectionTimeoutMs = 0;
    int readWriteTimeoutMs = 0;
    bool https = false;
    std::string appId;
    std::string region;
    bool debugLog = false;
};

struct StorageCredentials {
    std::string secretId;
    std::string secretKey;
    int keyDurationSeconds = 0;
};

// The service's answer to a call that succeeded.
struct StorageResult {
    int httpCode = 200;
    std::string description;
};

class IStorageClient {
public:
    // Called on the transfer's worker with the bytes done and the bytes in all.
    using ProgressReport = std::function<void(std::uint64_t completed, std::uint64_t total)>;
    using Factory =
        std::function<std::unique_ptr<IStorageClient>(const StorageClientConfig&, const StorageCredentials&)>;

    virtual ~IStorageClient() = default;

    virtual StorageResult PutBucket(const std::string& bucket) = 0;
    virtual std::vector<std::string> GetBucketList() = 0;
    virtual StorageResult DeleteBucket(const std::string& bucket) = 0;
    virtual std::vector<std::string> GetObjectList(const std::string& bucket) = 0;
    virtual StorageResult DeleteObject(const std::string& bucket, const std::string& key) = 0;

    // Checked at once, then run on a worker; the future's destructor waits for it.
    virtual std::future<StorageResult> Upload(const std::string& bucket, const std::string& key,
                                              const std::string& localPath, ProgressReport progress) = 0;
    virtual std::future<StorageResult> Download(const std::string& bucket, const std::string& key,
                                                const std::string& localDir, const std::string& localFileName,
                                                ProgressReport progress) = 0;
};

}  // namespace Qolibs
