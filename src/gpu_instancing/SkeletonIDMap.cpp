/*
 * Keeps the ids in use in a set and the released ones in a queue, and raises the highest id by one
 * bone count only when the queue is empty.
 */
#include "gpu_instancing/SkeletonIDMap.h"

#include "gpu_instancing/Errors.h"

namespace GPUInstance {

std::int32_t SkeletonIDMap::GetNewSkeletonID() {
    const bool reuse = !mFreeIDQueue.empty();
    const std::int32_t id = reuse ? mFreeIDQueue.front() : mMaxGeneratedID + mNumSkeletonBones;
    // Checked before the queue or the highest id changes, so a throw leaves both as they were.
    // With 32 bones the first ids are 32 and 64.
    if (mSkeletons.contains(id)) throw Error("Error, the generated skeleton id already exists!");
    if (reuse) mFreeIDQueue.pop_front();
    else mMaxGeneratedID = id;
    mSkeletons.insert(id);
    return id;
}

void SkeletonIDMap::ReleaseSkeletonID(std::int32_t id) {
    if (id <= 0 || mNumSkeletonBones <= 0 || id % mNumSkeletonBones != 0) throw Error("Error, incorrect skeleton id!");
    if (mSkeletons.erase(id) == 0) throw Error("Error, input skeleton id does not exist.");
    mFreeIDQueue.push_back(id);
}

void SkeletonIDMap::Dispose() {
    mFreeIDQueue.clear();
    mSkeletons.clear();
    mMaxGeneratedID = 0;
    mNumSkeletonBones = 0;
}

}  // namespace GPUInstance
