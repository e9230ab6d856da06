// The navigation module's one exported entry point: Recast builds the polygon mesh of a checked
// source, Detour makes its mesh and query of it, and the module hands them out as a DetourMesh.
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include <cmath>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/nav/recast/DetourMesh.h"

namespace engine::navigation {
namespace {

// One overload per Recast type lets a single Owned alias serve them all, and every early return in
// Build then frees what was made so far.
struct RecastDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <typename T>
using Owned = std::unique_ptr<T, RecastDeleter>;

// Gives each failing step a one-line exit that sets the reason and returns null.
Mesh* Fail(std::string& error, const char* why) {
    error = why;
    return nullptr;
}

// Runs the whole chain: triangles to height field, to compact field, to regions, contours,
// polygons and detail, then Detour's data, mesh and query. Each stage reads the one before it, so
// the order is fixed. It relies on the engine's checks and tests no index or area itself.
Mesh* Build(const NavMeshSource& source, const NavMeshBuildSettings& settings, std::string& error) {
    const int vertexCount = static_cast<int>(source.vertices.size());
    const int triangleCount = static_cast<int>(source.triangles.size() / 3);
    std::vector<float> verts;
    verts.reserve(source.vertices.size() * 3);
    for (const Vector3& v : source.vertices) verts.insert(verts.end(), {v.x, v.y, v.z});

    // Fields not set below stay zero, among them the border size: the mesh is a single tile.
    rcConfig cfg{};
    cfg.cs = settings.cellSize;
    cfg.ch = settings.cellHeight;
    cfg.walkableSlopeAngle = settings.agentMaxSlope;
    // Clearance and radius round up and climb rounds down, so voxels never make the agent smaller
    // or more able than asked. At 0.1, a radius of 0.45 becomes 5 cells and a climb of 0.45
    // becomes 4.
    cfg.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(settings.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cfg.cs));
    // World length to cells: 12 at 0.1 is 120. The simplification error on the next line is
    // already in cells and is not divided.
    cfg.maxEdgeLen = static_cast<int>(settings.edgeMaxLength / cfg.cs);
    cfg.maxSimplificationError = settings.edgeMaxError;
    // The settings give a side length and Recast wants an area: 8 becomes 64 cells, 20 becomes
    // 400.
    cfg.minRegionArea = static_cast<int>(settings.regionMinSize * settings.regionMinSize);
    cfg.mergeRegionArea = static_cast<int>(settings.regionMergeSize * settings.regionMergeSize);
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    // A distance below 0.9 switches the extra height samples off; otherwise it is scaled to world
    // units, 6 cells at 0.1 being 0.6.
    cfg.detailSampleDist = settings.detailSampleDistance < 0.9f ? 0 : cfg.cs * settings.detailSampleDistance;
    cfg.detailSampleMaxError = cfg.ch * settings.detailSampleMaxError;
    // Takes in all vertices, even those no triangle uses, just as the engine's bounds check does.
    rcCalcBounds(verts.data(), vertexCount, cfg.bmin, cfg.bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    // Area index i is Recast area i + 1; the slope test then clears what is too steep.
    std::vector<unsigned char> areas(static_cast<std::size_t>(triangleCount));
    for (int t = 0; t < triangleCount; ++t) {
        const int area = source.areas[static_cast<std::size_t>(t)];
        // The shift keeps area 0 apart from RC_NULL_AREA. The highest index, 31, becomes 32, which
        // still fits Detour's 6-bit area.
        areas[static_cast<std::size_t>(t)] = area == kNavMeshNotWalkable ? RC_NULL_AREA : static_cast<unsigned char>(area + 1);
    }
    // False turns Recast's logging and timers off; failures are told through error alone.
    rcContext ctx(false);
    rcClearUnwalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), vertexCount, source.triangles.data(),
                               triangleCount, areas.data());

    Owned<rcHeightfield> solid(rcAllocHeightfield());
    if (!rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return Fail(error, "no height field");
    // Triangles with the null area are rasterised too: they yield no polygons but still take up
    // space and can block the clearance below them.
    if (!rcRasterizeTriangles(&ctx, verts.data(), vertexCount, source.triangles.data(), areas.data(), triangleCount,
                              *solid, cfg.walkableClimb))
        return Fail(error, "rasterising failed");
    // Goes first because it can make spans walkable again, such as kerbs within the climb; the two
    // filters after it only take spans away and would be partly undone if it ran last.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    Owned<rcCompactHeightfield> compact(rcAllocCompactHeightfield());
    // The short circuit stops at the first failure. Erosion comes before the distance field and
    // the regions, so that both are built on the area already pulled in by the agent's radius.
    if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact) ||
        !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *compact) || !rcBuildDistanceField(&ctx, *compact) ||
        !rcBuildRegions(&ctx, *compact, 0, cfg.minRegionArea, cfg.mergeRegionArea))
        return Fail(error, "regions failed");
    Owned<rcContourSet> contours(rcAllocContourSet());
    if (!rcBuildContours(&ctx, *compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
        return Fail(error, "contours failed");
    Owned<rcPolyMesh> polys(rcAllocPolyMesh());
    if (!rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *polys)) return Fail(error, "polygons failed");
    Owned<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
    // Samples heights from the compact field, which therefore has to live until here.
    if (!rcBuildPolyMeshDetail(&ctx, *polys, *compact, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail))
        return Fail(error, "detail failed");
    // An empty polygon mesh is no failure to Recast, so the count is tested separately.
    if (polys->npolys == 0) return Fail(error, "nothing is walkable");
    // A filter passes only polygons that share a flag with its include set. With this, the query
    // from DetourQuery finds polygons even before a first mask has been written.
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
    // These three are in world units, unlike their cell counts in cfg.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentMaxClimb;
    rcVcopy(params.bmin, polys->bmin);
    rcVcopy(params.bmax, polys->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    // The tree speeds up box searches, which finding the nearest polygon relies on.
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) return Fail(error, "Detour data failed");
    DetourOwned<dtNavMesh> mesh(dtAllocNavMesh());
    // With DT_TILE_FREE_DATA the mesh owns the data once init succeeds. After a failed init it
    // still belongs to this function, hence the dtFree.
    if (dtStatusFailed(mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data);
        return Fail(error, "Detour mesh failed");
    }
    DetourOwned<dtNavMeshQuery> query(dtAllocNavMeshQuery());
    // Here kMaxPolys limits the nodes a path search may use. The query keeps a pointer to the
    // mesh, so the two must stay together.
    if (dtStatusFailed(query->init(mesh.get(), kMaxPolys))) return Fail(error, "Detour query failed");
    // Ownership passes to the caller as a raw pointer, which NavMesh::Build wraps at once; the
    // virtual destructor frees the mesh through the interface.
    return new DetourMesh(std::move(mesh), std::move(query));
}

}  // namespace
}  // namespace engine::navigation

// C linkage keeps the name unmangled and default visibility exports it, so a look-up by
// kBuildMeshEntry can find it. Renaming it means changing that string too.
extern "C" __attribute__((visibility("default"))) engine::navigation::Mesh* qo_nav_build_mesh(
    const engine::NavMeshSource& source, const engine::NavMeshBuildSettings& settings, std::string& error) {
    return engine::navigation::Build(source, settings, error);
}
// The engine casts the looked-up address to BuildMesh unchecked, so a signature that drifts from
// the interface is stopped here at compile time.
static_assert(std::is_same_v<decltype(qo_nav_build_mesh), engine::navigation::BuildMesh>);
