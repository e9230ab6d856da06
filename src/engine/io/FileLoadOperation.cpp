#include "engine/io/FileLoadOperation.h"

#include "engine/io/FileLoader.h"

namespace engine {

FileLoadOperation::FileLoadOperation(std::filesystem::path path)
    : mWorker([this, path = std::move(path)] {
          mFailed = !FileLoader::ReadFile(path.string(), mBytes, mError);
          mDone.store(true, std::memory_order_release);
      }) {}

FileLoadOperation::~FileLoadOperation() { Join(); }

bool FileLoadOperation::isDone() const {
    if (!mDone.load(std::memory_order_acquire)) return false;
    Join();
    return true;
}

void FileLoadOperation::Join() const {
    std::lock_guard lock(mJoinMutex);
    if (mWorker.joinable()) mWorker.join();
}

}  // namespace engine
