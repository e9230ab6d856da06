/*
 * Keeps path points, up vectors and times in three parallel arrays, where each path owns one block
 * of mPathCount entries at path_id times mPathCount. InitializePath draws the id and fills the
 * block with defaults, the Set and AutoCalc methods then write into it, and UpdatePath sends it to
 * the engine through the instancer. Changes stay in these arrays until UpdatePath is called. The
 * methods that work on a block find it through BlockStart, which refuses paths whose block does
 * not fit.
 */
#include "gpu_instancing/frontend/PathArrayHelper.h"

#include <cstddef>
#include <span>
#include <utility>

#include "gpu_instancing/Errors.h"
#include "gpu_instancing/Pathing.h"
#include "gpu_instancing/frontend/MeshInstancer.h"

namespace GPUInstance {

using engine::Vector3;

// A scratch array taken from its pool for one computation and given back however it ends.
template <typename T>
class PathArrayHelper::Borrowed {
public:
    // Holds a reference to the pool, so the pool must outlive it. The vector is not cleared, so
    // its entries may still hold values from an earlier computation.
    explicit Borrowed(AsynchPoolNoNew<std::vector<T>>& pool) : mPool(pool), mItem(pool.Get()) {}
    ~Borrowed() { mPool.Add(std::move(mItem)); }
    // A copy would give a second array back to the pool when it is destroyed.
    Borrowed(const Borrowed&) = delete;
    Borrowed& operator=(const Borrowed&) = delete;
    std::span<T> span() { return mItem; }

private:
    AsynchPoolNoNew<std::vector<T>>& mPool;
    std::vector<T> mItem;
};

namespace {

// The entries of `capacity` blocks, for an initialised instancer and a positive capacity.
int InitialEntries(const MeshInstancer& m, int capacity) {
    // Initialized only says that an engine is stored. One whose set-up failed gets past this line
    // and is refused by PathCount below.
    if (!m.Initialized()) throw Error("Error, mesh instancer should be initialized");
    if (capacity <= 0) throw Error("Invalid input. Capacity must be positive");
    // With a capacity of 4 and 8 entries per path this gives 32. Ids start above 0, so the first
    // block stays unused and ids 1 to 3 fit before the arrays must grow.
    return capacity * m.PathCount();
}

}  // namespace

// Members are built in the order the class declares them, so path must be declared before path_up
// and path_t, which read its capacity, and mPathCount before the scratch pools, whose factories
// copy it.
PathArrayHelper::PathArrayHelper(MeshInstancer& m, int InitialPathCapacity)
    : path(InitialEntries(m, InitialPathCapacity)),
      path_up(path.Capacity()),
      path_t(path.Capacity()),
      mInstancer(m),
      mPathCount(m.PathCount()),
      mPointScratch([count = mPathCount] { return std::vector<Vector3>(static_cast<std::size_t>(count)); }, kScratchPoolSize),
      mDistanceScratch([count = mPathCount] { return std::vector<float>(static_cast<std::size_t>(count)); }, kScratchPoolSize) {}

void PathArrayHelper::InitializePath(Path& p) {
    // Checked before the id is drawn, so a refused path uses none up. A path that already has an
    // id is refused too, as a new one would cut it off from its block.
    if (p.path_id != 0 || p.Length() < 1 || p.Length() > mPathCount) throw Error("Error, input path object is invalid!");
    p.path_id = mInstancer.AllocateNewPathID();
    const int start = StartIndexOfPath(p);
    // Grows to twice the end of the needed block, and all three arrays together so that one index
    // stays valid in each. With 8 entries per path, id 4 starts at 32 and needs 40, so a capacity
    // of 32 grows to 80.
    if (path.Capacity() < start + mPathCount) {
        const int entries = 2 * (start + mPathCount);
        path.Resize(entries);
        path_up.Resize(entries);
        path_t.Resize(entries);
    }
    for (int k = 0; k < mPathCount; ++k) {
        path[start + k] = Vector3();
        path_up[start + k] = Vector3::up();
        // Spaces the times evenly by the path's length but fills the whole block. With length 4
        // they run 0, 0.25, 0.5, 0.75 and carry on from 1 beyond the path's own points.
        path_t[start + k] = static_cast<float>(k) / static_cast<float>(p.Length());
    }
}

int PathArrayHelper::StartIndexOfPath(const Path& p) const {
    if (p.path_id <= 0) throw Error("Error, invalid path object");
    return p.path_id * mPathCount;
}

int PathArrayHelper::BlockStart(const Path& p) const {
    const int start = StartIndexOfPath(p);
    // The last test catches an id whose block was never made room for, such as one drawn straight
    // from the instancer instead of through InitializePath.
    if (p.Length() < 1 || p.Length() > mPathCount || start + mPathCount > path.Capacity())
        throw Error("Error, input path object is invalid!");
    return start;
}

void PathArrayHelper::SetPathConstants(const Path& p, const Vector3& anglular_velocity, const Vector3& velocity,
                                       const engine::Quaternion& starting_rotation, const Vector3& starting_position) {
    if (!p.use_constants()) throw Error("Error, input path must toggle use_constants flag!");
    const int start = BlockStart(p);
    path[start] = anglular_velocity;
    path[start + 1] = velocity;
    // A point holds three numbers, so the quaternion's x, y and z go here and its w into the time
    // entry of the same index.
    path[start + 2] = {starting_rotation.x, starting_rotation.y, starting_rotation.z};
    path_t[start + 2] = starting_rotation.w;
    path[start + 3] = starting_position;
}

void PathArrayHelper::SetPathStaticPosition(const Path& p, const Vector3& position, const Vector3& up) {
    if (!p.look_at_camera()) throw Error("Error, static position path can only be used for non-moving billboards");
    const int start = BlockStart(p);
    // Two equal points at times 0 and 1 make a path that stays in one place.
    for (int k = 0; k < 2; ++k) {
        path[start + k] = position;
        path_up[start + k] = up;
        path_t[start + k] = static_cast<float>(k);
    }
}

void PathArrayHelper::AutoCalcPathT(const Path& p) {
    const int start = BlockStart(p);
    // Borrowed after BlockStart, so an invalid path is refused before any scratch array leaves its
    // pool.
    Borrowed<Vector3> points(mPointScratch);
    Borrowed<float> distances(mDistanceScratch);
    Pathing::CalcPathT(p, path.Array(), path_t.Array(), points.span(), distances.span(), start, start);
}

void PathArrayHelper::AutoCalcPathUp(const Path& p) { Pathing::CalcPathUp(p, path.Array(), path_up.Array(), BlockStart(p)); }

void PathArrayHelper::AutoCalcPathUpAndT(const Path& p, float up_angle_modifier) {
    const int start = BlockStart(p);
    Borrowed<Vector3> points(mPointScratch);
    Borrowed<float> distances(mDistanceScratch);
    Pathing::CalcPathUpAndT(p, path.Array(), path_up.Array(), path_t.Array(), points.span(), distances.span(), up_angle_modifier,
                            start);
}

void PathArrayHelper::UpdatePath(const Path& p) {
    if (p.look_at_camera() && mInstancer.FrustumCamera() == nullptr) throw Error("Error, tried to look at a null camera!");
    // Passes the whole arrays with the block's start, not a slice, so the index means the same
    // here and in the call.
    mInstancer.UpdatePath(p, path.Array(), path_t.Array(), path_up.Array(), BlockStart(p));
}

// Works on the instancer only; the block's entries in these arrays stay until another path is
// initialised over them.
void PathArrayHelper::DeletePath(Path& p) { mInstancer.DeletePath(p); }

void PathArrayHelper::CalculatePathPositionDirection(const Path& p, const InstanceData<InstanceProperties>& instance,
                                                     Vector3& position, Vector3& direction, Vector3& up) const {
    Pathing::CalculatePathPositionDirection(p, path.Array(), instance, mInstancer, position, direction, up, path_up.Array(),
                                            path_t.Array(), BlockStart(p));
}

}  // namespace GPUInstance
