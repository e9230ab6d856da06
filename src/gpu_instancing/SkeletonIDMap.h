#pragma once
// Hands out skeleton ids: the index of a skeleton's first bone matrix in the bone matrix table, so
// every id is a positive multiple of NumSkeletonBones (B, 2B, 3B, ...). Released ids come back
// first in, first out. A map built without a bone count is empty and hands out nothing useful.
// Thread: none of its own; its engine calls it under the front end's lock.
#include <cstdint>
#include <deque>
#include <set>

namespace GPUInstance {

class SkeletonIDMap {
public:
    SkeletonIDMap() = default;
    explicit SkeletonIDMap(std::int32_t numSkeletonBones) : mNumSkeletonBones(numSkeletonBones) {}

    std::int32_t GetNewSkeletonID();
    // Refused for an id that is no positive multiple of the bone count, or not in use.
    void ReleaseSkeletonID(std::int32_t id);
    // Forgets every id and the bone count.
    void Dispose();

    std::int32_t NumSkeletonBones() const { return mNumSkeletonBones; }
    void SetNumSkeletonBones(std::int32_t bones) { mNumSkeletonBones = bones; }
    std::int32_t NumSkeletonInstances() const { return static_cast<std::int32_t>(mSkeletons.size()); }
    // The highest id ever handed out (0 before the first): the bone table must reach its block.
    std::int32_t MaxGeneratedID() const { return mMaxGeneratedID; }

private:
    std::int32_t mNumSkeletonBones = 0;
    std::deque<std::int32_t> mFreeIDQueue;
    std::set<std::int32_t> mSkeletons;
    std::int32_t mMaxGeneratedID = 0;
};

}  // namespace GPUInstance
