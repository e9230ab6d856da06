#include "engine/nav/recast/DetourMesh.h"

#include <array>
#include <cfloat>
#include <utility>
#include <vector>

namespace engine::navigation {
namespace {

// Start and end points are looked for this far around them: the mesh floats up to a cell above the
// geometry and is pulled in by the agent radius from its edges.
constexpr float kLocateExtents[3] = {1.0f, 2.0f, 1.0f};

int AreaBit(unsigned char detourArea) {
    return detourArea == 0 ? 0 : static_cast<int>(1u << ((detourArea - 1) % kNavMeshAreaCount));
}

}  // namespace

DetourMesh::DetourMesh(DetourOwned<dtNavMesh> mesh, DetourOwned<dtNavMeshQuery> query)
    : mMesh(std::move(mesh)), mQuery(std::move(query)) {}

// Writes the mask into the polygons' flags, so that one Detour flag bit stands for "in the mask".
void DetourMesh::ApplyMask(int areaMask) {
    if (mFlaggedMask == areaMask) return;
    const dtNavMesh& mesh = *mMesh;
    for (int t = 0; t < mesh.getMaxTiles(); ++t) {
        const dtMeshTile* tile = mesh.getTile(t);
        if (!tile || !tile->header) continue;
        const dtPolyRef base = mesh.getPolyRefBase(tile);
        for (int i = 0; i < tile->header->polyCount; ++i) {
            const bool in = (AreaBit(tile->polys[i].getArea()) & areaMask) != 0;
            mMesh->setPolyFlags(base | static_cast<dtPolyRef>(i), in ? kIncluded : kExcluded);
        }
    }
    mFlaggedMask = areaMask;
}

dtQueryFilter DetourMesh::FilterFor(int areaMask) {
    ApplyMask(areaMask);
    dtQueryFilter filter;
    filter.setIncludeFlags(kIncluded);
    filter.setExcludeFlags(0);
    return filter;
}

dtPolyRef DetourMesh::Locate(const Vector3& point, const dtQueryFilter& filter, const float* extents,
                             Vector3& nearest) const {
    dtPolyRef ref = 0;
    const float center[3] = {point.x, point.y, point.z};
    float found[3] = {point.x, point.y, point.z};
    if (dtStatusFailed(mQuery->findNearestPoly(center, extents, &filter, &ref, found))) return 0;
    nearest = {found[0], found[1], found[2]};
    return ref;
}

unsigned char DetourMesh::AreaOf(dtPolyRef ref) const {
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    mMesh->getTileAndPolyByRefUnsafe(ref, &tile, &poly);
    return poly->getArea();
}

bool DetourMesh::SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance, int areaMask) {
    hit = {};
    if (!(maxDistance > 0)) return false;
    const dtQueryFilter filter = FilterFor(areaMask);
    const float extents[3] = {maxDistance, maxDistance, maxDistance};
    Vector3 nearest;
    const dtPolyRef ref = Locate(source, filter, extents, nearest);
    // The box is wider than the sphere of the distance: its corners are checked away here.
    if (ref == 0 || (nearest - source).magnitude() > maxDistance) return false;
    hit = {nearest, {0, 1, 0}, (nearest - source).magnitude(), AreaBit(AreaOf(ref)), true};
    return true;
}

bool DetourMesh::Raycast(const Vector3& start, const Vector3& end, NavMeshHit& hit, int areaMask) {
    hit = {start, {}, 0, 0, true};
    const dtQueryFilter filter = FilterFor(areaMask);
    Vector3 from;
    const dtPolyRef startRef = Locate(start, filter, kLocateExtents, from);
    if (startRef == 0) return true;
    const float a[3] = {from.x, from.y, from.z};
    const float b[3] = {end.x, end.y, end.z};
    float t = 0;
    float normal[3] = {0, 0, 0};
    std::array<dtPolyRef, kMaxPolys> visited{};
    int visitedCount = 0;
    mQuery->raycast(startRef, a, b, &filter, &t, normal, visited.data(), &visitedCount, kMaxPolys);
    const unsigned char lastArea = visitedCount > 0 ? AreaOf(visited[static_cast<std::size_t>(visitedCount - 1)]) : 0;
    if (t == FLT_MAX) {
        hit = {end, {}, (end - from).magnitude(), AreaBit(lastArea), false};
        return false;
    }
    const Vector3 at = from + (end - from) * t;
    hit = {at, {normal[0], normal[1], normal[2]}, (at - from).magnitude(), AreaBit(lastArea), true};
    return true;
}

bool DetourMesh::CalculatePath(const Vector3& start, const Vector3& end, int areaMask, NavMeshPath& path) {
    path = {};
    const dtQueryFilter filter = FilterFor(areaMask);
    Vector3 from;
    Vector3 to;
    // The goal may lie outside the mask: the path then gets as near as the mask lets it (partial).
    dtQueryFilter anywhere = filter;
    anywhere.setIncludeFlags(kIncluded | kExcluded);
    const dtPolyRef startRef = Locate(start, filter, kLocateExtents, from);
    const dtPolyRef endRef = Locate(end, anywhere, kLocateExtents, to);
    if (startRef == 0 || endRef == 0) return false;
    dtNavMeshQuery& query = *mQuery;
    const float a[3] = {from.x, from.y, from.z};
    float b[3] = {to.x, to.y, to.z};
    std::vector<dtPolyRef> polys(kMaxPolys);
    int polyCount = 0;
    const dtStatus status = query.findPath(startRef, endRef, a, b, &filter, polys.data(), &polyCount, kMaxPolys);
    if (dtStatusFailed(status) || polyCount == 0) return false;
    const bool partial = dtStatusDetail(status, DT_PARTIAL_RESULT) || polys[static_cast<std::size_t>(polyCount - 1)] != endRef;
    // A partial corridor ends at its last polygon's point nearest to the goal.
    if (partial) query.closestPointOnPoly(polys[static_cast<std::size_t>(polyCount - 1)], b, b, nullptr);
    std::vector<float> corners(static_cast<std::size_t>(kMaxPolys) * 3);
    int cornerCount = 0;
    query.findStraightPath(a, b, polys.data(), polyCount, corners.data(), nullptr, nullptr, &cornerCount, kMaxPolys);
    for (int i = 0; i < cornerCount; ++i)
        path.corners.push_back({corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]});
    path.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    return true;
}

}  // namespace engine::navigation
