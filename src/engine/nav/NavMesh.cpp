#include "engine/nav/NavMesh.h"

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <array>
#include <cassert>
#include <cfloat>
#include <cmath>
#include <memory>
#include <optional>
#include <nlohmann/json.hpp>

#include "engine/assets/JsonNumbers.h"
#include "engine/runtime/Debug.h"
#include "engine/runtime/MainThread.h"

namespace engine {
namespace {

constexpr int kAreaCount = 32;
constexpr int kMaxPolys = 2048;
constexpr unsigned short kIncluded = 1;
constexpr unsigned short kExcluded = 2;
// Start and end points are looked for this far around them: the mesh floats up to a cell above the
// geometry and is pulled in by the agent radius from its edges.
constexpr float kLocateExtents[3] = {1.0f, 2.0f, 1.0f};

struct RecastDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
    void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
    void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
};
template <typename T>
using Owned = std::unique_ptr<T, RecastDeleter>;

struct State {
    Owned<dtNavMesh> mesh;
    Owned<dtNavMeshQuery> query;
    // The mask the polygons' flags were last written for; none since the mesh was built.
    std::optional<int> flaggedMask;
    std::array<std::string, kAreaCount> names{"Walkable", "Not Walkable", "Jump"};
};

State& state() {
    assert(MainThread::IsMainThread());
    static State s;
    return s;
}

int AreaBit(unsigned char detourArea) { return detourArea == 0 ? 0 : static_cast<int>(1u << ((detourArea - 1) % kAreaCount)); }

// Writes the mask into the polygons' flags, so that one Detour flag bit stands for "in the mask".
void ApplyMask(int areaMask) {
    State& s = state();
    if (s.flaggedMask == areaMask) return;
    const dtNavMesh& mesh = *s.mesh;
    for (int t = 0; t < mesh.getMaxTiles(); ++t) {
        const dtMeshTile* tile = mesh.getTile(t);
        if (!tile || !tile->header) continue;
        const dtPolyRef base = mesh.getPolyRefBase(tile);
        for (int i = 0; i < tile->header->polyCount; ++i) {
            const bool in = (AreaBit(tile->polys[i].getArea()) & areaMask) != 0;
            s.mesh->setPolyFlags(base | static_cast<dtPolyRef>(i), in ? kIncluded : kExcluded);
        }
    }
    s.flaggedMask = areaMask;
}

dtQueryFilter FilterFor(int areaMask) {
    ApplyMask(areaMask);
    dtQueryFilter filter;
    filter.setIncludeFlags(kIncluded);
    filter.setExcludeFlags(0);
    return filter;
}

dtPolyRef Locate(const Vector3& point, const dtQueryFilter& filter, const float* extents, Vector3& nearest) {
    dtPolyRef ref = 0;
    const float center[3] = {point.x, point.y, point.z};
    float found[3] = {point.x, point.y, point.z};
    if (dtStatusFailed(state().query->findNearestPoly(center, extents, &filter, &ref, found))) return 0;
    nearest = {found[0], found[1], found[2]};
    return ref;
}

unsigned char AreaOf(dtPolyRef ref) {
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    state().mesh->getTileAndPolyByRefUnsafe(ref, &tile, &poly);
    return poly->getArea();
}

bool Fail(const std::string& why) {
    Debug::LogError("NavMesh build failed: " + why);
    return false;
}

// Why the vertices are more than a build takes on; empty when they are within the bounds.
std::string PastBounds(const std::vector<Vector3>& vertices, float cellSize) {
    if (!(cellSize > 0)) return "the cell size is not positive";
    float low[2] = {FLT_MAX, FLT_MAX};
    float high[2] = {-FLT_MAX, -FLT_MAX};
    for (const Vector3& v : vertices) {
        for (const float c : {v.x, v.y, v.z}) {
            if (!std::isfinite(c)) return "a vertex is not finite";
            if (std::fabs(c) > NavMesh::kMaxCoordinate)
                return "a vertex lies farther than " + std::to_string(static_cast<long long>(NavMesh::kMaxCoordinate)) +
                       " m from the origin";
        }
        low[0] = std::min(low[0], v.x), high[0] = std::max(high[0], v.x);
        low[1] = std::min(low[1], v.z), high[1] = std::max(high[1], v.z);
    }
    // As Recast sizes its grid, in double so that no extent overflows an int first.
    const double width = std::floor((static_cast<double>(high[0]) - low[0]) / cellSize + 0.5);
    const double height = std::floor((static_cast<double>(high[1]) - low[1]) / cellSize + 0.5);
    if (width * height > NavMesh::kMaxGridCells)
        return "the bounds span " + std::to_string(static_cast<long long>(width)) + " x " +
               std::to_string(static_cast<long long>(height)) + " cells, more than " +
               std::to_string(static_cast<long long>(NavMesh::kMaxGridCells));
    return {};
}

}  // namespace

bool NavMesh::Build(const NavMeshSource& source, const NavMeshBuildSettings& settings) {
    Clear();
    const int vertexCount = static_cast<int>(source.vertices.size());
    const int triangleCount = static_cast<int>(source.triangles.size() / 3);
    if (source.triangles.size() % 3 != 0 || static_cast<int>(source.areas.size()) != triangleCount || triangleCount == 0)
        return Fail("needs three indices and one area per triangle");
    for (int index : source.triangles) {
        if (index < 0 || index >= vertexCount) return Fail("a triangle index is out of range");
    }
    if (const std::string why = PastBounds(source.vertices, settings.cellSize); !why.empty()) return Fail(why);
    std::vector<float> verts;
    verts.reserve(source.vertices.size() * 3);
    for (const Vector3& v : source.vertices) verts.insert(verts.end(), {v.x, v.y, v.z});

    rcConfig cfg{};
    cfg.cs = settings.cellSize;
    cfg.ch = settings.cellHeight;
    cfg.walkableSlopeAngle = settings.agentMaxSlope;
    cfg.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(settings.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(settings.edgeMaxLength / cfg.cs);
    cfg.maxSimplificationError = settings.edgeMaxError;
    cfg.minRegionArea = static_cast<int>(settings.regionMinSize * settings.regionMinSize);
    cfg.mergeRegionArea = static_cast<int>(settings.regionMergeSize * settings.regionMergeSize);
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.detailSampleDist = settings.detailSampleDistance < 0.9f ? 0 : cfg.cs * settings.detailSampleDistance;
    cfg.detailSampleMaxError = cfg.ch * settings.detailSampleMaxError;
    rcCalcBounds(verts.data(), vertexCount, cfg.bmin, cfg.bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    // Area index i is Recast area i + 1; the slope test then clears what is too steep.
    std::vector<unsigned char> areas(static_cast<std::size_t>(triangleCount));
    for (int t = 0; t < triangleCount; ++t) {
        const int area = source.areas[static_cast<std::size_t>(t)];
        if (area < 0 || area >= kAreaCount) return Fail("an area index is out of range");
        areas[static_cast<std::size_t>(t)] = area == kNotWalkable ? RC_NULL_AREA : static_cast<unsigned char>(area + 1);
    }
    rcContext ctx(false);
    rcClearUnwalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), vertexCount, source.triangles.data(),
                               triangleCount, areas.data());

    Owned<rcHeightfield> solid(rcAllocHeightfield());
    if (!rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return Fail("no height field");
    if (!rcRasterizeTriangles(&ctx, verts.data(), vertexCount, source.triangles.data(), areas.data(), triangleCount,
                              *solid, cfg.walkableClimb))
        return Fail("rasterising failed");
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    Owned<rcCompactHeightfield> compact(rcAllocCompactHeightfield());
    if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact) ||
        !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *compact) || !rcBuildDistanceField(&ctx, *compact) ||
        !rcBuildRegions(&ctx, *compact, 0, cfg.minRegionArea, cfg.mergeRegionArea))
        return Fail("regions failed");
    Owned<rcContourSet> contours(rcAllocContourSet());
    if (!rcBuildContours(&ctx, *compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
        return Fail("contours failed");
    Owned<rcPolyMesh> polys(rcAllocPolyMesh());
    if (!rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *polys)) return Fail("polygons failed");
    Owned<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
    if (!rcBuildPolyMeshDetail(&ctx, *polys, *compact, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail))
        return Fail("detail failed");
    if (polys->npolys == 0) return Fail("nothing is walkable");
    for (int i = 0; i < polys->npolys; ++i) polys->flags[i] = kIncluded;

    dtNavMeshCreateParams params{};
    params.verts = polys->verts;
    params.vertCount = polys->nverts;
    params.polys = polys->polys;
    params.polyAreas = polys->areas;
    params.polyFlags = polys->flags;
    params.polyCount = polys->npolys;
    params.nvp = polys->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentMaxClimb;
    rcVcopy(params.bmin, polys->bmin);
    rcVcopy(params.bmax, polys->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) return Fail("Detour data failed");
    Owned<dtNavMesh> mesh(dtAllocNavMesh());
    if (dtStatusFailed(mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data);
        return Fail("Detour mesh failed");
    }
    Owned<dtNavMeshQuery> query(dtAllocNavMeshQuery());
    if (dtStatusFailed(query->init(mesh.get(), kMaxPolys))) return Fail("Detour query failed");
    State& s = state();
    s.mesh = std::move(mesh);
    s.query = std::move(query);
    s.flaggedMask.reset();
    return true;
}

bool NavMesh::BuildFromJson(std::string_view json, const NavMeshBuildSettings& settings) {
    nlohmann::json tree;
    try {
        tree = nlohmann::json::parse(json);
    } catch (const std::exception& error) {
        Clear();
        return Fail(error.what());
    }
    return BuildFromJsonTree(tree, settings);
}

bool NavMesh::BuildFromJsonTree(const nlohmann::json& tree, const NavMeshBuildSettings& settings) {
    // Whatever the outcome, the mesh before is replaced.
    Clear();
    NavMeshSource source;
    try {
        const auto& coords = tree.at("vertices");
        if (coords.size() % 3 != 0) return Fail("\"vertices\" needs three numbers per vertex");
        for (std::size_t i = 0; i + 2 < coords.size(); i += 3)
            source.vertices.push_back({JsonNumbers::Finite(coords[i], "vertices"),
                                       JsonNumbers::Finite(coords[i + 1], "vertices"),
                                       JsonNumbers::Finite(coords[i + 2], "vertices")});
        source.triangles = JsonNumbers::Indices(tree.at("triangles"), "triangles");
        source.areas = tree.contains("areas") ? JsonNumbers::Indices(tree.at("areas"), "areas")
                                              : std::vector<int>(source.triangles.size() / 3, 0);
    } catch (const std::exception& error) {
        return Fail(error.what());
    }
    return Build(source, settings);
}

void NavMesh::Clear() {
    State& s = state();
    s.query.reset();
    s.mesh.reset();
    s.flaggedMask.reset();
}

bool NavMesh::HasMesh() { return state().mesh != nullptr; }

dtNavMeshQuery* NavMesh::DetourQuery() { return state().query.get(); }

bool NavMesh::SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance, int areaMask) {
    hit = {};
    if (!HasMesh() || !(maxDistance > 0)) return false;
    const dtQueryFilter filter = FilterFor(areaMask);
    const float extents[3] = {maxDistance, maxDistance, maxDistance};
    Vector3 nearest;
    const dtPolyRef ref = Locate(source, filter, extents, nearest);
    // The box is wider than the sphere of the distance: its corners are checked away here.
    if (ref == 0 || (nearest - source).magnitude() > maxDistance) return false;
    hit = {nearest, {0, 1, 0}, (nearest - source).magnitude(), AreaBit(AreaOf(ref)), true};
    return true;
}

bool NavMesh::Raycast(const Vector3& start, const Vector3& end, NavMeshHit& hit, int areaMask) {
    hit = {start, {}, 0, 0, true};
    if (!HasMesh()) return true;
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
    state().query->raycast(startRef, a, b, &filter, &t, normal, visited.data(), &visitedCount, kMaxPolys);
    const unsigned char lastArea = visitedCount > 0 ? AreaOf(visited[static_cast<std::size_t>(visitedCount - 1)]) : 0;
    if (t == FLT_MAX) {
        hit = {end, {}, (end - from).magnitude(), AreaBit(lastArea), false};
        return false;
    }
    const Vector3 at = from + (end - from) * t;
    hit = {at, {normal[0], normal[1], normal[2]}, (at - from).magnitude(), AreaBit(lastArea), true};
    return true;
}

bool NavMesh::CalculatePath(const Vector3& start, const Vector3& end, int areaMask, NavMeshPath& path) {
    path = {};
    if (!HasMesh()) return false;
    const dtQueryFilter filter = FilterFor(areaMask);
    Vector3 from;
    Vector3 to;
    // The goal may lie outside the mask: the path then gets as near as the mask lets it (partial).
    dtQueryFilter anywhere = filter;
    anywhere.setIncludeFlags(kIncluded | kExcluded);
    const dtPolyRef startRef = Locate(start, filter, kLocateExtents, from);
    const dtPolyRef endRef = Locate(end, anywhere, kLocateExtents, to);
    if (startRef == 0 || endRef == 0) return false;
    dtNavMeshQuery& query = *state().query;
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

int NavMesh::GetAreaFromName(std::string_view name) {
    const auto& names = state().names;
    for (int i = 0; i < kAreaCount; ++i) {
        if (!names[static_cast<std::size_t>(i)].empty() && names[static_cast<std::size_t>(i)] == name) return i;
    }
    return -1;
}

void NavMesh::SetAreaName(int area, std::string name) {
    if (area >= 0 && area < kAreaCount) state().names[static_cast<std::size_t>(area)] = std::move(name);
}

}  // namespace engine
