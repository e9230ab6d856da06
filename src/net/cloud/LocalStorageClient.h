#pragma once
// The object storage of a machine without the service: one folder per bucket under a root, an
// object a file below its bucket's folder. Transfers copy in chunks on a worker of their own and
// report after each chunk; the keys named at construction fail once their transfer started, to
// rehearse failures. Bucket names and keys come from outside: one that would leave its folder is
// refused as a client-side failure. The root and the failing keys never change, so any thread
// may call.
#include <set>
#include <string>

#include "net/cloud/IStorageClient.h"

namespace Qolibs {

class LocalStorageClient final : public IStorageClient {
public:
    static constexpr std::size_t kChunkBytes = 64 * 1024;

    LocalStorageClient(std::string root, StorageClientConfig config, StorageCredentials credentials,
                       std::set<std::string> failingKeys = {});

    const StorageClientConfig& config() const { return mConfig; }
    const StorageCredentials& credentials() const { return mCredentials; }

    StorageResult PutBucket(const std::string& bucket) override;
    std::vector<std::string> GetBucketList() override;
    StorageResult DeleteBucket(const std::string& bucket) override;
    std::vector<std::string> GetObjectList(const std::string& bucket) override;
    StorageResult DeleteObject(const std::string& bucket, const std::string& key) override;
    std::future<StorageResult> Upload(const std::string& bucket, const std::string& key, const std::string& localPath,
                                      ProgressReport progress) override;
    std::future<StorageResult> Download(const std::string& bucket, const std::string& key, const std::string& localDir,
                                        const std::string& localFileName, ProgressReport progress) override;

private:
    std::string BucketFolder(const std::string& bucket) const;
    // The bucket's folder, which must exist (404 otherwise).
    std::string ExistingBucket(const std::string& bucket) const;
    std::string ObjectFile(const std::string& bucket, const std::string& key) const;
    std::future<StorageResult> Copy(std::string from, std::string to, std::string key, std::string done,
                                    ProgressReport progress) const;

    std::string mRoot;
    StorageClientConfig mConfig;
    StorageCredentials mCredentials;
    std::set<std::string> mFailingKeys;
};

}  // namespace Qolibs
