#pragma once
// One whole-file read running on a short-lived worker thread. The worker is joined as soon as
// the read is seen to be done, or by the destructor.
#include <atomic>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

#include "engine/runtime/AsyncOperation.h"

namespace engine {

class FileLoadOperation final : public AsyncOperation {
public:
    explicit FileLoadOperation(std::filesystem::path path);
    ~FileLoadOperation() override;
    FileLoadOperation(const FileLoadOperation&) = delete;
    FileLoadOperation& operator=(const FileLoadOperation&) = delete;

    bool isDone() const override;
    // The results, valid once isDone() has answered true.
    const std::string& bytes() const { return mBytes; }
    bool failed() const { return mFailed; }
    std::string error() const { return mError; }

private:
    void Join() const;

    std::string mBytes;
    bool mFailed = false;
    std::string mError;
    std::atomic<bool> mDone{false};
    mutable std::mutex mJoinMutex;
    mutable std::thread mWorker;
};

}  // namespace engine
