#pragma once
// The narrow interface between the engine's navigation mesh (nav/NavMesh.cpp) and the navigation
// module, the one shared library that links Recast and Detour (nav/recast/); the engine opens it at
// the first mesh build, so a run without a navigation mesh never loads them. Plain values only
// (nav/NavMeshTypes.h): the module needs nothing of the executable and the engine includes no
// Recast or Detour header; Detour's query is only named, for measurements against Detour itself.
// The engine checks a source before the module sees it: every index in range, the bounds within
// what a build takes on, every area below kNavMeshAreaCount. The module owns nothing but its
// meshes. Main thread only, like the engine's mesh.
#include <string>

#include "engine/nav/NavMeshTypes.h"

class dtNavMeshQuery;

namespace engine::navigation {

// One built mesh with its query; each call answers as NavMesh's call of the same name does on it.
class Mesh {
public:
    virtual ~Mesh() = default;

    virtual bool SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance, int areaMask) = 0;
    virtual bool Raycast(const Vector3& start, const Vector3& end, NavMeshHit& hit, int areaMask) = 0;
    virtual bool CalculatePath(const Vector3& start, const Vector3& end, int areaMask, NavMeshPath& path) = 0;
    // Its polygons' flags follow the last mask a query used.
    virtual dtNavMeshQuery* DetourQuery() = 0;
};

// The module's one entry point: the mesh of a checked source, owned by the caller; nullptr with the
// reason in error when Recast or Detour fails or finds nothing walkable.
using BuildMesh = Mesh*(const NavMeshSource& source, const NavMeshBuildSettings& settings, std::string& error);
inline constexpr const char* kBuildMeshEntry = "qo_nav_build_mesh";

}  // namespace engine::navigation
