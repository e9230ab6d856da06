/*
 * Serves released ids from a queue before extending the range, while a flag per id mirrors that
 * queue so a release or lookup needs no search.
 */
#include "gpu_instancing/InstanceIDGenerator.h"

#include "gpu_instancing/Errors.h"

namespace GPUInstance {

std::int32_t InstanceIDGenerator::GetNewID() {
    std::int32_t id;
    if (!mFreeIDs.empty()) {
        id = mFreeIDs.front();
        mFreeIDs.pop_front();
        mIsFree[static_cast<std::size_t>(id)] = false;
    } else {
        if (mMaxInstanceID >= mMaxAllowedID) throw Error("Error, reached maximum allowed ID!");
        id = ++mMaxInstanceID;
        // Keeps one flag for index 0 and each id handed out: the first id, 1, gives size 2, so
        // lookups up to mMaxInstanceID stay in bounds.
        mIsFree.resize(static_cast<std::size_t>(id) + 1, false);
    }
    ++mInstanceCount;
    return id;
}

void InstanceIDGenerator::ReleaseID(std::int32_t id) {
    if (id > mMaxAllowedID || id > mMaxInstanceID) throw Error("Errorm input id is too large!");
    if (id <= 0 || mIsFree[static_cast<std::size_t>(id)]) throw Error("Invalid id realease attempt onto id queue");
    mFreeIDs.push_back(id);
    mIsFree[static_cast<std::size_t>(id)] = true;
    --mInstanceCount;
}

bool InstanceIDGenerator::IsInUse(std::int32_t id) const {
    return id > 0 && id <= mMaxInstanceID && !mIsFree[static_cast<std::size_t>(id)];
}

}  // namespace GPUInstance
