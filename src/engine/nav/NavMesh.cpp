/*
 * Holds the current mesh and the area names in one state object and stands between callers and the
 * navigation module. The JSON entry points turn text or a tree into a NavMeshSource and pass it to
 * Build, which checks it, fetches the module's entry point and stores the mesh that comes back.
 * Queries go straight to that mesh, or give a fixed answer when there is none. Area names outlive
 * Clear, which drops the mesh alone.
 */
#include "engine/nav/NavMesh.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cfloat>
#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/assets/JsonNumbers.h"
#include "engine/nav/NavigationModule.h"
#include "engine/runtime/Debug.h"
#include "engine/runtime/MainThread.h"

namespace engine {
namespace {

struct State {
    std::unique_ptr<navigation::Mesh> mesh;
    std::array<std::string, kNavMeshAreaCount> names{"Walkable", "Not Walkable", "Jump"};
};

// Made on first use. Every access to the mesh or the names comes through here, so the assert
// covers them all where asserts are compiled in.
State& state() {
    assert(MainThread::IsMainThread());
    static State s;
    return s;
}

bool Fail(const std::string& why) {
    Debug::LogError("NavMesh build failed: " + why);
    return false;
}

// Why the vertices are more than a build takes on; empty when they are within the bounds.
std::string PastBounds(const std::vector<Vector3>& vertices, float cellSize) {
    // Written as a negation so that NaN is refused too.
    if (!(cellSize > 0)) return "the cell size is not positive";
    // Index 0 is x and index 1 is z. The grid lies flat, so y takes no part in its size.
    float low[2] = {FLT_MAX, FLT_MAX};
    float high[2] = {-FLT_MAX, -FLT_MAX};
    for (const Vector3& v : vertices) {
        for (const float c : {v.x, v.y, v.z}) {
            // Must come before the range test: NaN compares false with everything and would pass
            // it.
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
    // Adding 0.5 before the floor rounds to the nearest cell: at a cell size of 0.1, a side of
    // 0.04 gives 0 cells and is refused, while 0.06 gives 1.
    const double height = std::floor((static_cast<double>(high[1]) - low[1]) / cellSize + 0.5);
    // A grid without a whole cell across one side has no cell to rasterise into: Recast would write
    // past it.
    if (width < 1 || height < 1)
        return "the bounds span " + std::to_string(static_cast<long long>(width)) + " x " +
               std::to_string(static_cast<long long>(height)) + " cells, less than one across";
    // The product counts, not the longer side: at 0.1, 10 m x 4000 m is 100 x 40000 = 4,000,000
    // cells and passes, while 100 m x 500 m is 1000 x 5000 = 5,000,000 and is over 4,194,304.
    if (width * height > NavMesh::kMaxGridCells)
        return "the bounds span " + std::to_string(static_cast<long long>(width)) + " x " +
               std::to_string(static_cast<long long>(height)) + " cells, more than " +
               std::to_string(static_cast<long long>(NavMesh::kMaxGridCells));
    return {};
}

}  // namespace

// Clears first, so every failing return leaves no mesh. The checks run from cheap counts to the
// bounds, and the module is asked last.
bool NavMesh::Build(const NavMeshSource& source, const NavMeshBuildSettings& settings) {
    Clear();
    const int vertexCount = static_cast<int>(source.vertices.size());
    const int triangleCount = static_cast<int>(source.triangles.size() / 3);
    if (source.triangles.size() % 3 != 0 || static_cast<int>(source.areas.size()) != triangleCount || triangleCount == 0)
        return Fail("needs three indices and one area per triangle");
    // The indices go to Recast as they are and are used there to read the vertex array, so a bad
    // one has to stop here.
    for (int index : source.triangles) {
        if (index < 0 || index >= vertexCount) return Fail("a triangle index is out of range");
    }
    if (const std::string why = PastBounds(source.vertices, settings.cellSize); !why.empty()) return Fail(why);
    for (int area : source.areas) {
        if (area < 0 || area >= kNavMeshAreaCount) return Fail("an area index is out of range");
    }
    // Only a source the module can take opens it.
    std::string error;
    navigation::BuildMesh* build = navigation::BuildEntry(error);
    if (build == nullptr) {
        Debug::LogError("Navigation is off: the navigation module could not be opened: " + error);
        return false;
    }
    std::unique_ptr<navigation::Mesh> mesh(build(source, settings, error));
    if (!mesh) return Fail(error);
    // Reached only with a finished mesh; the state takes over the raw pointer the module returned.
    state().mesh = std::move(mesh);
    return true;
}

// Text that does not parse never reaches BuildFromJsonTree, so the old mesh is cleared here as
// well.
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
        // Vertices are a flat list: six numbers make two vertices, from i = 0 and i = 3.
        for (std::size_t i = 0; i + 2 < coords.size(); i += 3)
            source.vertices.push_back({JsonNumbers::Finite(coords[i], "vertices"),
                                       JsonNumbers::Finite(coords[i + 1], "vertices"),
                                       JsonNumbers::Finite(coords[i + 2], "vertices")});
        source.triangles = JsonNumbers::Indices(tree.at("triangles"), "triangles");
        // Without "areas" every triangle gets area 0: twelve indices give four zeros.
        source.areas = tree.contains("areas") ? JsonNumbers::Indices(tree.at("areas"), "areas")
                                              : std::vector<int>(source.triangles.size() / 3, 0);
    } catch (const std::exception& error) {
        // Missing members and values JsonNumbers rejects by throwing end up here as a logged
        // failure.
        return Fail(error.what());
    }
    return Build(source, settings);
}

void NavMesh::Clear() { state().mesh.reset(); }

bool NavMesh::HasMesh() { return state().mesh != nullptr; }

dtNavMeshQuery* NavMesh::DetourQuery() { return HasMesh() ? state().mesh->DetourQuery() : nullptr; }

bool NavMesh::SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance, int areaMask) {
    if (HasMesh()) return state().mesh->SamplePosition(source, hit, maxDistance, areaMask);
    // The old contents of hit are wiped, so a caller cannot mistake them for an answer.
    hit = {};
    return false;
}

bool NavMesh::Raycast(const Vector3& start, const Vector3& end, NavMeshHit& hit, int areaMask) {
    if (HasMesh()) return state().mesh->Raycast(start, end, hit, areaMask);
    // Without a mesh the ray counts as blocked at its start, with distance 0 and no area bit.
    hit = {start, {}, 0, 0, true};
    return true;
}

bool NavMesh::CalculatePath(const Vector3& start, const Vector3& end, int areaMask, NavMeshPath& path) {
    if (HasMesh()) return state().mesh->CalculatePath(start, end, areaMask, path);
    // A default path has no corners and the status PathInvalid.
    path = {};
    return false;
}

int NavMesh::GetAreaFromName(std::string_view name) {
    const auto& names = state().names;
    for (int i = 0; i < kNavMeshAreaCount; ++i) {
        // Unnamed slots are skipped, so an empty name gives -1 and not the first free slot. If two
        // areas share a name, the lower index wins.
        if (!names[static_cast<std::size_t>(i)].empty() && names[static_cast<std::size_t>(i)] == name) return i;
    }
    return -1;
}

// An index outside 0 to 31 is ignored. Setting an empty name makes the area impossible to find by
// name.
void NavMesh::SetAreaName(int area, std::string name) {
    if (area >= 0 && area < kNavMeshAreaCount) state().names[static_cast<std::size_t>(area)] = std::move(name);
}

}  // namespace engine
