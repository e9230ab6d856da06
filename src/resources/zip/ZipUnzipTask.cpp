/*
 * Extracts one package on a worker thread while the calling thread waits for the result or the
 * time limit. ExecuteAsync calls UnzipAsync, which empties the staging folder, runs the attempts
 * and passes the listed files to MapExtractedFiles; the outcome then goes out through Complete. A
 * failed extraction or mapping raises OnError and removes the staging folder.
 */
#include "resources/zip/ZipUnzipTask.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <thread>
#include <vector>

#include "core/io/ZipUtil.h"
#include "engine/runtime/Debug.h"
#include "resources/tasks/MonotonicWait.h"

namespace Qolibs {

namespace fs = std::filesystem;

// Gates the Info and Error lines only; OnError is raised whatever its value.
bool ZipUnzipTask::TestCode = true;

namespace {
void Info(const std::string& line) {
    if (ZipUnzipTask::TestCode) engine::Debug::Log(line);
}
void Error(const std::string& line) {
    if (ZipUnzipTask::TestCode) engine::Debug::LogError(line);
}

std::string ForwardSlashes(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

// The extraction's verdict from the files the last attempt listed.
bool AllExtracted(const std::vector<std::string>& extracted, const std::string& zipFilePath) {
    if (extracted.empty()) {
        Info("解压文件不存在：" + zipFilePath);
        return false;
    }
    for (const std::string& path : extracted) {
        if (fs::exists(path)) continue;
        Info("解压文件不存在：" + path);
        return false;
    }
    return true;
}
}  // namespace

// A null list becomes an empty one, so MapExtractedFiles can search it without a check and fails
// the package at its first file.
ZipUnzipTask::ZipUnzipTask(std::shared_ptr<ZipUnzipResult> result, std::stop_token cancellationToken,
                           ZipStaging staging, SharedZipFileList subZipFileList)
    : mCancellationToken(std::move(cancellationToken)),
      mStaging(std::move(staging)),
      mSubZipFileList(subZipFileList ? std::move(subZipFileList) : std::make_shared<const ZipFileList>()),
      mZipValidationData(std::make_shared<ZipValidationData>()),
      mUnzipResult(std::move(result)) {}

std::int32_t ZipUnzipTask::TimeoutFor(std::int64_t fileLength) {
    // Whole megabytes count: 10.5 MB gives 50000 + 2000 * 10 = 70000 ms.
    return static_cast<std::int32_t>(BASE_TIMEOUT + TIMEOUT_PER_MB * (fileLength / MB));
}

bool ZipUnzipTask::ExecuteAsync() {
    const std::string zipFilePath = mUnzipResult->needUnzippFile.value_or("");
    Info("开始解压任务：" + zipFilePath);
    const bool result = UnzipAsync(zipFilePath);
    Info("解压任务完成， 准备返回：" + zipFilePath);
    Complete(result, mZipValidationData);
    return result;
}

bool ZipUnzipTask::UnzipAsync(const std::string& zipFilePath) {
    const std::string zipName = mUnzipResult->zipName.value_or("");
    const std::string extractPath = mStaging.Folder(zipName);
    // Throws when the file is missing, so a result without a path leaves ExecuteAsync here, before
    // Complete and before the staging folder is touched.
    const auto fileLength = static_cast<std::int64_t>(fs::file_size(zipFilePath));
    const std::int64_t megabytes = fileLength / MB;
    const std::int32_t timeoutMs = TimeoutFor(fileLength);
    Info("解压文件大小: " + std::to_string(megabytes) + "MB, 设置超时时间: " + std::to_string(timeoutMs / 1000) + "秒");
    // A fresh extraction: nothing of an earlier attempt of this package may be judged.
    mStaging.Remove(zipName);

    // The worker uses these locals by reference, so they are declared outside the block whose end
    // joins it.
    std::vector<std::string> extracted;
    std::atomic<bool> finished = false;
    bool extractedAll = false;
    // The extraction stops between entries once the time is up or the pipeline is cancelled.
    std::stop_source abandon;
    std::stop_callback cancelled(mCancellationToken, [&abandon] { abandon.request_stop(); });
    {
        std::jthread extraction([&, stop = abandon.get_token()] {
            try {
                bool unzipped = false;
                for (int attempt = 0; attempt < RETRY_LIMIT && !stop.stop_requested(); ++attempt) {
                    if ((unzipped = ZipUtil::UnZipFile(zipFilePath, extractPath, extracted, stop))) break;
                    MonotonicWait::Until(1.0, nullptr, stop);
                }
                // A failed last attempt lists only the entries it reached, and those may exist from
                // an earlier attempt (a full disk fails the rewrite of a file already there): only
                // an attempt that got through every entry is judged.
                extractedAll = unzipped && !stop.stop_requested() && AllExtracted(extracted, zipFilePath);
            } catch (const std::exception& error) {
                Error(std::string("解压线程错误: ") + error.what());
                extractedAll = false;
            }
            // Release pairs with the acquire in the wait, so a caller that sees true also sees
            // extractedAll and the list. It is set after a caught exception too, or the caller
            // would wait out the whole limit.
            finished.store(true, std::memory_order_release);
        });
        // Takes no stop token: a cancellation shows through the worker, which ends early and sets
        // the flag.
        const bool inTime = MonotonicWait::Until(timeoutMs / 1000.0, [&] { return finished.load(std::memory_order_acquire); });
        if (inTime && extractedAll) return MapExtractedFiles(extracted, extractPath);

        // Tested first, because a cancelled worker also leaves extractedAll false and would be
        // reported as a failed unzip.
        if (mCancellationToken.stop_requested()) {
            OnError.Invoke(*this, ZipErrorCode::UnZipCanceled, "解压操作被取消");
        } else if (!inTime) {
            OnError.Invoke(*this, ZipErrorCode::UnZipTimeout,
                           "文件 " + zipFilePath + " 解压操作超时 (文件大小:" + std::to_string(megabytes) +
                               "MB, 超时时间:" + std::to_string(timeoutMs / 1000) + "秒)");
        } else {
            OnError.Invoke(*this, ZipErrorCode::UnzipFailed, "解压失败");
        }
        // The worker watches abandon, not the jthread's own stop token, so without this request
        // the join at the brace would wait for the extraction to run through.
        abandon.request_stop();
    }  // the extraction ends at its next entry or piece; its late result is not read
    // Comes after the join, so the worker can no longer write into the folder.
    mStaging.Remove(zipName);
    return false;
}

bool ZipUnzipTask::MapExtractedFiles(const std::vector<std::string>& extracted, const std::string& extractPath) {
    const std::string root = ForwardSlashes(extractPath);
    for (const std::string& path : extracted) {
        // The root is cut off by length: "a/p/" and "a/p/ui/x.png" give "ui/x.png". The min keeps
        // substr in range for a path shorter than the root.
        std::string rel = ForwardSlashes(path).substr(std::min(root.size(), path.size()));
        rel.erase(0, std::min(rel.find_first_not_of('/'), rel.size()));
        const auto record = mSubZipFileList->find(rel);
        if (record == mSubZipFileList->end()) {
            Info("解压地址出错： " + rel);
            OnError.Invoke(*this, ZipErrorCode::UnzipFailed, "解压地址出错： " + rel);
            mStaging.Remove(mUnzipResult->zipName.value_or(""));
            return false;
        }
        mZipValidationData->filesToValidate[rel] = record->second;
    }
    mZipValidationData->zipSize = mUnzipResult->zipSize;
    mZipValidationData->zipName = mUnzipResult->zipName.value_or("");
    return true;
}

}  // namespace Qolibs
