#pragma once
// A built mesh behind the navigation interface: Detour's mesh and its query, both owned, and the
// mask the polygons' flags were last written for. Area index i is Detour area i + 1 (Recast's area
// 0 means "not walkable"). Detour's query filter only knows 16 flag bits, so a query's mask is
// written into the polygons' flags, anew whenever the mask changes. Main thread only.
#include <memory>
#include <optional>

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include "engine/nav/NavigationInterface.h"

namespace engine::navigation {

// The flag a polygon inside the query's mask carries, and the one outside it.
inline constexpr unsigned short kIncluded = 1;
inline constexpr unsigned short kExcluded = 2;
// The most polygons a query's mesh, a corridor or a straight path holds.
inline constexpr int kMaxPolys = 2048;

struct DetourDeleter {
    void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
    void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
};
template <typename T>
using DetourOwned = std::unique_ptr<T, DetourDeleter>;

class DetourMesh final : public Mesh {
public:
    // The query is made on that mesh; every polygon flagged kIncluded.
    DetourMesh(DetourOwned<dtNavMesh> mesh, DetourOwned<dtNavMeshQuery> query);

    bool SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance, int areaMask) override;
    bool Raycast(const Vector3& start, const Vector3& end, NavMeshHit& hit, int areaMask) override;
    bool CalculatePath(const Vector3& start, const Vector3& end, int areaMask, NavMeshPath& path) override;
    dtNavMeshQuery* DetourQuery() override { return mQuery.get(); }

private:
    void ApplyMask(int areaMask);
    dtQueryFilter FilterFor(int areaMask);
    dtPolyRef Locate(const Vector3& point, const dtQueryFilter& filter, const float* extents, Vector3& nearest) const;
    unsigned char AreaOf(dtPolyRef ref) const;

    // The mesh is declared first, so that the query, which points into it, goes first.
    DetourOwned<dtNavMesh> mMesh;
    DetourOwned<dtNavMeshQuery> mQuery;
    // The mask the polygons' flags were last written for; none since the mesh was built.
    std::optional<int> mFlaggedMask;
};

}  // namespace engine::navigation
