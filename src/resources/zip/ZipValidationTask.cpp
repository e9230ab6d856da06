#include "resources/zip/ZipValidationTask.h"

#include <atomic>
#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "core/crypto/MD5Util.h"
#include "resources/tasks/MonotonicWait.h"

namespace Qolibs {

namespace fs = std::filesystem;

bool ZipValidationTask::TestCode = true;

namespace {
// The worker noticed the cancellation before it was done.
struct ValidationCancelled : std::runtime_error {
    ValidationCancelled() : std::runtime_error("Validation canceled") {}
};

std::int64_t LengthOf(const std::string& path) {
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) throw std::runtime_error("Could not open file '" + path + "'.");
    return static_cast<std::int64_t>(file.tellg());
}
}  // namespace

ZipValidationTask::ZipValidationTask(std::shared_ptr<ZipValidationData> data, std::stop_token cancellationToken,
                                     ZipStaging staging)
    : mCancellationToken(std::move(cancellationToken)),
      mStaging(std::move(staging)),
      mNeedValidationData(std::move(data)),
      mValidatedData(std::make_shared<ZipValidationData>()) {
    mValidatedData->zipName = mNeedValidationData->zipName;
}

bool ZipValidationTask::ExecuteAsync() {
    const bool result = ValidateFilesAsync();
    // Whatever the outcome, nothing of the package stays staged.
    mStaging.Remove(mNeedValidationData->zipName);
    Complete(result, mValidatedData);
    return result;
}

bool ZipValidationTask::ValidateFilesAsync() {
    std::stop_source linked;
    std::stop_callback cancelled(mCancellationToken, [&linked] { linked.request_stop(); });
    std::atomic<bool> done = false;
    bool workerResult = false;
    std::exception_ptr workerError;
    bool isValid = false;
    {
        std::jthread worker([&, stop = linked.get_token()] {
            try {
                workerResult = ValidateFiles(stop);
            } catch (...) {
                workerError = std::current_exception();
            }
            done.store(true, std::memory_order_release);
        });
        const bool inTime = MonotonicWait::Until(
            Timeout / 1000.0,
            [&] {
                ++mTimeOutChecks;
                return done.load(std::memory_order_acquire);
            },
            linked.get_token());
        if (!inTime) {
            if (TestCode) OnError.Invoke(*this, ZipErrorCode::ValidationTimeout, "Validation timeout");
            linked.request_stop();  // the worker stops at its next file
            return false;
        }
    }
    isValid = workerResult;
    if (workerError) {
        try {
            std::rethrow_exception(workerError);
        } catch (const ValidationCancelled& error) {
            if (TestCode) OnError.Invoke(*this, ZipErrorCode::ValidationCanceled, error.what());
        } catch (const std::exception& error) {
            if (TestCode) OnError.Invoke(*this, ZipErrorCode::ValidationFailed, error.what());
        }
        isValid = false;
    }
    if (isValid) isValid = MoveIntoPlace();
    if (isValid) mValidatedData->zipSize = mNeedValidationData->zipSize;
    return isValid;
}

bool ZipValidationTask::ValidateFiles(const std::stop_token& stop) {
    const std::string folder = mStaging.Folder(mNeedValidationData->zipName);
    for (const auto& [relativePath, record] : mNeedValidationData->filesToValidate) {
        if (stop.stop_requested()) throw ValidationCancelled();
        const std::string path = folder + relativePath;
        if (record.IsCoreRes) {
            if (MD5Util::GetMd5ByFile(path) != record.FileMd5.value_or("")) {
                OnError.Invoke(*this, ZipErrorCode::MD5NotMatch, relativePath);
                return false;
            }
        } else if (LengthOf(path) != record.TotalSize) {
            OnError.Invoke(*this, ZipErrorCode::ValidationFileSizeNotMatch, relativePath);
            return false;
        }
        mValidatedData->filesToValidate.emplace(relativePath, record);
    }
    return true;
}

// A file new to its folder is linked into place, whole, and its staged name goes with the
// staging folder: a link takes only the two folders' locks, where a rename between folders also
// takes the one lock the file system holds for every such rename, on which the packages' moves
// would queue. A file already in place, or one the file system cannot link, is moved by
// rename(2), which replaces the target in one step. Either way a kill at any moment leaves the old
// or the new file in place, never none and never part of one.
bool ZipValidationTask::MoveIntoPlace() {
    const std::string folder = mStaging.Folder(mNeedValidationData->zipName);
    for (const auto& [relativePath, record] : mValidatedData->filesToValidate) {
        const fs::path target = mStaging.GameResPath(relativePath);
        const std::string staged = folder + relativePath;
        std::error_code error;
        fs::create_directories(target.parent_path(), error);
        if (!error) {
            fs::create_hard_link(staged, target, error);
            if (error) fs::rename(staged, target, error);
        }
        if (error) {
            if (TestCode)
                OnError.Invoke(*this, ZipErrorCode::ValidationFailed,
                               "cannot move " + relativePath + " into place: " + error.message());
            return false;
        }
    }
    return true;
}

}  // namespace Qolibs
