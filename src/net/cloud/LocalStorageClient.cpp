/*
 * Turns bucket and key names into paths and carries out each storage call on the file system.
 * Names pass through Below before BucketFolder, ExistingBucket and ObjectFile build on one
 * another, so a refused name never becomes a path. Upload and Download check their input on the
 * calling thread, then share Copy, which moves the bytes on a worker. Missing or clashing buckets
 * and objects surface as service failures with 404 or 409, as a remote service would answer.
 */
#include "net/cloud/LocalStorageClient.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "core/io/RelativePath.h"
#include "engine/io/ReplaceFile.h"

namespace Qolibs {
namespace {
namespace fs = std::filesystem;

// Rethrows the path helper's runtime_error as a client exception, so callers handle a refused name
// like other client failures; what names the kind of name in the message.
std::string Below(const std::string& name, const char* what) {
    try {
        return RelativePathBelowRoot(name);
    } catch (const std::runtime_error& error) {
        throw StorageClientException(std::string(what) + " '" + name + "' refused: " + error.what());
    }
}
}  // namespace

LocalStorageClient::LocalStorageClient(std::string root, StorageClientConfig config, StorageCredentials credentials,
                                       std::set<std::string> failingKeys)
    : mRoot(std::move(root)),
      mConfig(std::move(config)),
      mCredentials(std::move(credentials)),
      mFailingKeys(std::move(failingKeys)) {}

std::string LocalStorageClient::BucketFolder(const std::string& bucket) const {
    const std::string name = Below(bucket, "bucket name");
    // A name such as "a/b" lies below the root but would nest one bucket inside another, where
    // GetBucketList, which reads only the root's direct children, would not find it.
    if (name.find('/') != std::string::npos) {
        throw StorageClientException("bucket name '" + bucket + "' refused: not one name");
    }
    return (fs::path(mRoot) / name).string();
}

std::string LocalStorageClient::ExistingBucket(const std::string& bucket) const {
    const std::string folder = BucketFolder(bucket);
    std::error_code ec;
    // The error_code form yields false instead of throwing, so a path that cannot be examined also
    // ends as 404.
    if (!fs::is_directory(folder, ec)) throw StorageServiceException(404, "NoSuchBucket: " + bucket);
    return folder;
}

// Does not require the object to exist: Upload needs the path of a file still to be made, while
// Download and DeleteObject test for it themselves.
std::string LocalStorageClient::ObjectFile(const std::string& bucket, const std::string& key) const {
    return (fs::path(ExistingBucket(bucket)) / Below(key, "object key")).string();
}

StorageResult LocalStorageClient::PutBucket(const std::string& bucket) {
    const std::string folder = BucketFolder(bucket);
    std::error_code ec;
    // Needed because create_directories reports no error for a folder that is already there; it
    // would also make a missing root.
    if (fs::exists(folder, ec)) throw StorageServiceException(409, "BucketAlreadyExists: " + bucket);
    fs::create_directories(folder, ec);
    if (ec) throw StorageClientException("bucket folder " + folder + " not made: " + ec.message());
    return {200, "PutBucket " + bucket + ": created"};
}

std::vector<std::string> LocalStorageClient::GetBucketList() {
    std::vector<std::string> buckets;
    std::error_code ec;
    // With the error_code, a root that cannot be opened gives an end iterator, hence an empty list
    // rather than an exception.
    for (const auto& entry : fs::directory_iterator(mRoot, ec)) {
        if (entry.is_directory()) buckets.push_back(entry.path().filename().string());
    }
    std::sort(buckets.begin(), buckets.end());
    return buckets;
}

StorageResult LocalStorageClient::DeleteBucket(const std::string& bucket) {
    const std::string folder = ExistingBucket(bucket);
    if (!fs::is_empty(folder)) throw StorageServiceException(409, "BucketNotEmpty: " + bucket);
    fs::remove(folder);
    return {204, "DeleteBucket " + bucket + ": deleted"};
}

std::vector<std::string> LocalStorageClient::GetObjectList(const std::string& bucket) {
    const fs::path folder = ExistingBucket(bucket);
    std::vector<std::string> keys;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        // Folders are skipped, so keys are files only. The path relative to the bucket, with
        // forward slashes, is the key again: root/b/x/y.txt in bucket b gives x/y.txt.
        if (entry.is_regular_file()) keys.push_back(entry.path().lexically_relative(folder).generic_string());
    }
    std::sort(keys.begin(), keys.end());
    return keys;
}

StorageResult LocalStorageClient::DeleteObject(const std::string& bucket, const std::string& key) {
    const std::string file = ObjectFile(bucket, key);
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) throw StorageServiceException(404, "NoSuchKey: " + key);
    fs::remove(file);
    // Keys hold no folders of their own: the ones a deleted object leaves empty go with it.
    const fs::path bucketFolder = ExistingBucket(bucket);
    // Climbs from the file towards the bucket and stops at the first folder still in use. Deleting
    // x/y/z.txt removes y, then x if y was all it held; the comparison keeps an emptied bucket
    // itself.
    for (fs::path folder = fs::path(file).parent_path(); folder != bucketFolder && fs::is_empty(folder);
         folder = folder.parent_path()) {
        fs::remove(folder);
    }
    return {204, "DeleteObject " + key + ": deleted"};
}

std::future<StorageResult> LocalStorageClient::Upload(const std::string& bucket, const std::string& key,
                                                      const std::string& localPath, ProgressReport progress) {
    const std::string target = ObjectFile(bucket, key);
    std::error_code ec;
    // Thrown from the call itself, not from the future. ObjectFile ran first, so a missing bucket
    // is reported ahead of a missing local file.
    if (!fs::is_regular_file(localPath, ec)) throw StorageClientException("local file not found: " + localPath);
    return Copy(localPath, target, key, "PutObject " + key + ": uploaded", std::move(progress));
}

std::future<StorageResult> LocalStorageClient::Download(const std::string& bucket, const std::string& key,
                                                        const std::string& localDir, const std::string& localFileName,
                                                        ProgressReport progress) {
    const std::string source = ObjectFile(bucket, key);
    std::error_code ec;
    if (!fs::is_regular_file(source, ec)) throw StorageServiceException(404, "NoSuchKey: " + key);
    const std::string target = (fs::path(localDir) / localFileName).string();
    return Copy(source, target, key, "GetObject " + key + ": downloaded", std::move(progress));
}

std::future<StorageResult> LocalStorageClient::Copy(std::string from, std::string to, std::string key, std::string done,
                                                    ProgressReport progress) const {
    // Looked up before the worker starts, so the lambda holds only copies and reads no member of
    // the client.
    const bool fails = mFailingKeys.contains(key);
    return std::async(std::launch::async, [=] {
        std::ifstream in(from, std::ios::binary);
        if (!in) throw StorageClientException("cannot read " + from);
        const std::uint64_t total = fs::file_size(from);
        // A key such as x/y.txt needs folder x, which PutBucket did not make.
        fs::create_directories(fs::path(to).parent_path());
        engine::ReplaceFile out(to);
        std::vector<char> chunk(kChunkBytes);
        std::uint64_t completed = 0;
        if (progress) progress(0, total);
        // Comes after the first progress report but before any byte is written or committed, and
        // reaches the caller through the future.
        if (fails) throw StorageServiceException(500, "InternalError: injected failure of " + key);
        // A file of 150000 bytes is read as 65536, 65536 and 18928, reporting 65536, 131072 and
        // 150000. An empty file skips the loop and is still committed.
        while (completed < total) {
            in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
            const auto got = static_cast<std::size_t>(in.gcount());
            // A file that shrank after its size was taken would otherwise loop forever, as
            // completed could not reach total.
            if (got == 0) throw StorageClientException("cannot read " + from);
            out.Write(chunk.data(), got);
            completed += got;
            if (progress) progress(completed, total);
        }
        out.Commit();
        return StorageResult{200, done};
    });
}

}  // namespace Qolibs
