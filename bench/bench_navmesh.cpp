// A path query across a 200 x 200 m floor with a grid of walled-off blocks, through
// PhysicsInputUtil (whole-number coordinates, the area mask written into the polygon flags, the
// path copied out) against the same Detour calls made directly on the same mesh.
#include <benchmark/benchmark.h>

#include <recastnavigation/DetourNavMeshQuery.h>

#include <vector>

#include "RatioReporter.h"
#include "engine/nav/NavMesh.h"
#include "engine/runtime/Debug.h"
#include "scene/physics/PhysicsInputUtil.h"

namespace {

// The floor has 200 quads a side, so the query from (1, 2) to (198, 195) runs nearly corner to
// corner. Both end points lie outside the blocks, and a change to the block pattern has to keep
// them there.
constexpr int kSide = 200;
constexpr int kBlockEvery = 10;
constexpr int kBlockSize = 4;
// Caps both the polygon path and the corner list of the direct query. Detour stops writing at this
// count, so a longer route would come back cut short.
constexpr int kMaxPolys = 2048;

// One-metre quads; every 10 m a 4 x 4 m block is "Not Walkable", so paths wind between them.
engine::NavMeshSource Floor() {
    engine::NavMeshSource floor;
    for (int z = 0; z <= kSide; ++z) {
        for (int x = 0; x <= kSide; ++x) floor.vertices.push_back({static_cast<float>(x), 0, static_cast<float>(z)});
    }
    // Vertices are stored row by row, and a row holds one more vertex than quads: at(3, 2) is 2 *
    // 201 + 3 = 405.
    const auto at = [](int x, int z) { return z * (kSide + 1) + x; };
    for (int z = 0; z < kSide; ++z) {
        for (int x = 0; x < kSide; ++x) {
            // Two triangles share the diagonal from (x, z) to (x + 1, z + 1). Both wind the same
            // way, with the cross product of their edges pointing up.
            floor.triangles.insert(floor.triangles.end(), {at(x, z), at(x, z + 1), at(x + 1, z + 1), at(x, z), at(x + 1, z + 1), at(x + 1, z)});
            // Blocks cover remainders 3 to 6 on both axes: quad (13, 24) is blocked, (13, 27) is
            // open. That leaves aisles 6 m wide.
            const bool blocked = x % kBlockEvery >= 3 && x % kBlockEvery < 3 + kBlockSize && z % kBlockEvery >= 3 &&
                                 z % kBlockEvery < 3 + kBlockSize;
            const int area = blocked ? engine::NavMesh::kNotWalkable : 0;
            // Areas are kept per triangle, so each quad adds its value twice to stay in step with
            // the index list.
            floor.areas.insert(floor.areas.end(), {area, area});
        }
    }
    return floor;
}

// Keeps only whether the build succeeded; the mesh itself is reached through engine::NavMesh.
struct Mesh {
    Mesh() {
        engine::Debug::SetConsoleEnabled(false);
        engine::NavMeshBuildSettings settings;
        settings.cellSize = 0.25f;
        built = engine::NavMesh::Build(Floor(), settings);
    }
    bool built;
};

// The static is built by whichever benchmark asks first, and both then query that one mesh. A
// failed build is not retried, and callers must return before their timing loop.
bool Ready(benchmark::State& state) {
    static Mesh mesh;
    if (!mesh.built) state.SkipWithError("the floor built no mesh");
    return mesh.built;
}

void PathThroughPhysicsInputUtil(benchmark::State& state) {
    if (!Ready(state)) return;
    std::size_t corners = 0;
    for (auto _ : state) {
        const engine::NavMeshPath path = Qolibs::PhysicsInputUtil::GetNavMeshPath(1, 0, 2, 198, 0, 195, -1);
        corners += path.corners.size();
    }
    if (corners == 0) state.SkipWithError("no corners");
    benchmark::DoNotOptimize(corners);
}
BENCHMARK(PathThroughPhysicsInputUtil)->Repetitions(7)->ReportAggregatesOnly(true);

void PathThroughDetour(benchmark::State& state) {
    if (!Ready(state)) return;
    dtNavMeshQuery& query = *engine::NavMesh::DetourQuery();
    dtQueryFilter filter;
    // Half sizes of the search box: the nearest polygon is looked for within 1 m sideways and 2 m
    // up or down.
    const float extents[3] = {1, 2, 1};
    const float start[3] = {1, 0, 2};
    const float end[3] = {198, 0, 195};
    // Both buffers are allocated before timing and reused; the corner buffer takes three floats
    // per corner.
    std::vector<dtPolyRef> polys(kMaxPolys);
    std::vector<float> straight(kMaxPolys * 3);
    std::size_t corners = 0;
    for (auto _ : state) {
        dtPolyRef startRef = 0;
        dtPolyRef endRef = 0;
        float from[3];
        float to[3];
        // Snaps both ends onto the mesh, since findPath needs a polygon and a point on it for
        // each. If nothing is in reach the reference stays 0 and no corners are added.
        query.findNearestPoly(start, extents, &filter, &startRef, from);
        query.findNearestPoly(end, extents, &filter, &endRef, to);
        int polyCount = 0;
        query.findPath(startRef, endRef, from, to, &filter, polys.data(), &polyCount, kMaxPolys);
        int cornerCount = 0;
        // Pulls the polygon corridor into a straight-cornered path. The two null arguments leave
        // out the per-corner flags and polygon references.
        query.findStraightPath(from, to, polys.data(), polyCount, straight.data(), nullptr, nullptr, &cornerCount, kMaxPolys);
        corners += static_cast<std::size_t>(cornerCount);
    }
    if (corners == 0) state.SkipWithError("no corners");
    benchmark::DoNotOptimize(corners);
}
BENCHMARK(PathThroughDetour)->Repetitions(7)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    qobench::RatioReporter reporter;
    if (!qobench::RunBenchmarks(argc, argv, reporter)) return 1;
    reporter.PrintRatio("a path query on a 200 x 200 m mesh through PhysicsInputUtil vs the same Detour calls",
                        "PathThroughPhysicsInputUtil", "PathThroughDetour", 1.1);
    return 0;
}
