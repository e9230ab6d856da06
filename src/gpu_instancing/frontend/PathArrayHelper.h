#pragma once
// The point, time and up arrays of every path of one MeshInstancer, kept in three flat lists used
// as plain arrays through their storage (their counts stay 0): the path with id i owns the block
// of PathCount entries from i x PathCount, its start index; block 0 belongs to no path. A caller
// authors a block in place (points, then times and ups computed here or written by hand) and
// pushes it to the instancer's path table with UpdatePath. The lists grow when a new id lies past
// their storage, so a caller reads Array() again after InitializePath.
//
// The scratch arrays of the time and up computations come from two bounded pools, so repeated
// recomputation allocates nothing.
//
// Ownership: holds the instancer by reference; it must outlive the helper.
// Thread: one thread at a time, no lock of its own; the pools lock internally, and the calls into
// the instancer take the instancer's lock. UpdatePath and CalculatePathPositionDirection read the
// instancer's camera and clock, which belong to its main thread.
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "gpu_instancing/AsynchPool.h"
#include "gpu_instancing/InstanceData.h"
#include "gpu_instancing/Path.h"
#include "gpu_instancing/SimpleList.h"

namespace GPUInstance {

class MeshInstancer;

class PathArrayHelper {
public:
    static constexpr int kScratchPoolSize = 32;

    // The instancer must be initialised and the capacity (in paths) positive.
    PathArrayHelper(MeshInstancer& m, int InitialPathCapacity);

    SimpleList<engine::Vector3> path;
    SimpleList<engine::Vector3> path_up;
    SimpleList<float> path_t;

    // Gives a new path (id 0, from 1 to PathCount points) an id and resets its block: points at
    // the origin, ups (0, 1, 0), point k at time k / Length.
    void InitializePath(Path& p);
    int StartIndexOfPath(const Path& p) const;
    // A constant-motion block: angular velocity (radians per second per axis), velocity, the start
    // rotation (its w in time entry 2) and the start position.
    void SetPathConstants(const Path& p, const engine::Vector3& anglular_velocity, const engine::Vector3& velocity,
                          const engine::Quaternion& starting_rotation, const engine::Vector3& starting_position);
    // A look-at-camera path that stands still at `position`.
    void SetPathStaticPosition(const Path& p, const engine::Vector3& position, const engine::Vector3& up);
    // The block's times from arc length, its plain ups, or its banked ups and times (Pathing).
    void AutoCalcPathT(const Path& p);
    void AutoCalcPathUp(const Path& p);
    void AutoCalcPathUpAndT(const Path& p, float up_angle_modifier);
    // Queues the block for the GPU. A look-at-camera path needs the instancer's culling camera.
    void UpdatePath(const Path& p);
    // Releases the id; the block keeps its values until the id is given out again.
    void DeletePath(Path& p);
    // Where the instance stands on the path now, as the GPU places it.
    void CalculatePathPositionDirection(const Path& p, const InstanceData<InstanceProperties>& instance, engine::Vector3& position,
                                        engine::Vector3& direction, engine::Vector3& up) const;

private:
    template <typename T>
    class Borrowed;

    // The start of the path's block, for the operations that read or write it: a length changed
    // past PathCount since InitializePath, or an id whose block these lists do not hold (a path
    // drawn elsewhere), is refused ("Error, input path object is invalid!") instead of reaching
    // past the scratch arrays or the lists.
    int BlockStart(const Path& p) const;

    MeshInstancer& mInstancer;
    int mPathCount;
    // Scratch arrays of PathCount entries: measured points, and distances along the path.
    AsynchPoolNoNew<std::vector<engine::Vector3>> mPointScratch;
    AsynchPoolNoNew<std::vector<float>> mDistanceScratch;
};

}  // namespace GPUInstance
