#pragma once
// The scene's one navigation mesh: built with Recast from a triangle soup whose triangles carry an
// area index each, queried with Detour; both live in the navigation module (nav/recast/), opened
// at the first build, so a run without a mesh never loads them. Area index i becomes Detour area
// i + 1 (Recast's area 0 means "not walkable"); triangles of area 1 ("Not Walkable") are left out
// of the mesh. Area masks are 32-bit sets with bit i for area i (-1: all areas). Detour's query
// filter only knows 16 flag bits, so a query's mask is written into the polygons' flags, anew
// whenever the mask changes. Heights on the mesh lie up to one cell height above the source
// geometry. Main thread only; the mesh lives until it is replaced or cleared.
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/nav/NavMeshTypes.h"

class dtNavMeshQuery;

namespace engine {

class NavMesh {
public:
    static constexpr int kAllAreas = -1;
    static constexpr int kNotWalkable = kNavMeshNotWalkable;
    // What one build takes on. Scenes, and so their sources, come from a content server, and
    // Recast's time and memory grow with the height field's grid: a source with a vertex farther
    // than this from the origin on any axis, or whose bounds span more grid cells (width x height
    // at the cell size) than this, is refused. 2048 x 2048 cells are a 204.8 m square at 0.1 m
    // and build in well under a second.
    static constexpr float kMaxCoordinate = 100000.0f;
    static constexpr double kMaxGridCells = 2048.0 * 2048.0;

    // Replaces the mesh; false (with an error logged, and no mesh) when the source is malformed
    // (an index out of range, a vertex not finite), past the bounds above, or Recast finds
    // nothing walkable; false too when the navigation module cannot be opened ("Navigation is
    // off", logged with the loader's text).
    static bool Build(const NavMeshSource& source, const NavMeshBuildSettings& settings = {});
    // A scene's "navMesh" member: {"vertices": [x, y, z, ...], "triangles": [...], "areas": [...]};
    // indices and areas must be whole numbers within int's range, coordinates finite floats.
    static bool BuildFromJson(std::string_view json, const NavMeshBuildSettings& settings = {});
    // The same member already parsed (a scene's tree).
    static bool BuildFromJsonTree(const nlohmann::json& tree, const NavMeshBuildSettings& settings = {});
    static void Clear();
    static bool HasMesh();

    // The nearest point of the mesh within maxDistance of source.
    static bool SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance, int areaMask);
    // Walks straight from start towards end along the surface; hit is set where the walk leaves the
    // walkable areas. A start off the mesh hits at the start.
    static bool Raycast(const Vector3& start, const Vector3& end, NavMeshHit& hit, int areaMask);
    // False when no path leads there at all (invalid); a partial path still has corners.
    static bool CalculatePath(const Vector3& start, const Vector3& end, int areaMask, NavMeshPath& path);

    // Area names: defaults 0 "Walkable", 1 "Not Walkable", 2 "Jump"; the rest come from settings.
    static int GetAreaFromName(std::string_view name);  // -1 for a name that is no area
    static void SetAreaName(int area, std::string name);

    // Detour's query over the current mesh (nullptr without one), for measurements against Detour
    // itself; its polygons' flags follow the last mask a query used.
    static dtNavMeshQuery* DetourQuery();
};

}  // namespace engine
