#pragma once
// Hands out the ids of instances, property records, groups and paths: released ids come back
// first in, first out; new ids are dense from 1 up to MaxAllowedID. An id released twice is
// refused, so two owners can never be given the same id.
// Thread: none of its own; its owner calls it under the front end's lock or on the engine's thread.
#include <cstdint>
#include <deque>
#include <vector>

namespace GPUInstance {

class InstanceIDGenerator {
public:
    static constexpr std::int32_t kMaxID = 2147483646;

    explicit InstanceIDGenerator(std::int32_t maxAllowedID = kMaxID) : mMaxAllowedID(maxAllowedID) {}

    // The oldest released id, else the next new one; refused beyond MaxAllowedID.
    std::int32_t GetNewID();
    // Refused for an id never handed out, above the limit, 0 or below, or already free; nothing
    // changes then.
    void ReleaseID(std::int32_t id);
    // Handed out and not released since.
    bool IsInUse(std::int32_t id) const;

    std::int32_t MaxAllowedID() const { return mMaxAllowedID; }
    // The highest id ever handed out.
    std::int32_t MaxAllocatedID() const { return mMaxInstanceID; }
    std::int32_t InstanceCount() const { return mInstanceCount; }

private:
    std::int32_t mMaxInstanceID = 0;
    std::deque<std::int32_t> mFreeIDs;
    std::vector<bool> mIsFree;  // by id, up to the highest handed out
    std::int32_t mMaxAllowedID;
    std::int32_t mInstanceCount = 0;
};

}  // namespace GPUInstance
