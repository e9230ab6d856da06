#pragma once
// The plain values a navigation mesh is built from and answers with, shared by the engine's mesh
// (nav/NavMesh.h) and the navigation module that builds and queries it (nav/recast/). Values only,
// no owner and no thread of their own.
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

// Area indices run from 0 to kNavMeshAreaCount - 1; triangles of area kNavMeshNotWalkable are left
// out of the mesh.
inline constexpr int kNavMeshAreaCount = 32;
inline constexpr int kNavMeshNotWalkable = 1;

// The Recast build parameters, in world units and degrees.
struct NavMeshBuildSettings {
    float cellSize = 0.1f;         // horizontal voxel size: corners land within one cell of the geometry
    float cellHeight = 0.1f;       // vertical voxel size
    float agentHeight = 2.0f;      // clearance a walkable cell needs above it
    float agentRadius = 0.5f;      // walkable edges are pulled in by this much
    float agentMaxClimb = 0.4f;    // steps up to this height stay connected
    float agentMaxSlope = 45.0f;   // steeper triangles are not walkable
    float regionMinSize = 8.0f;    // smaller islands (in cells, squared) are dropped
    float regionMergeSize = 20.0f; // regions below this (cells, squared) merge with neighbours
    float edgeMaxLength = 12.0f;
    float edgeMaxError = 1.3f;
    float detailSampleDistance = 6.0f;
    float detailSampleMaxError = 1.0f;
};

// A triangle soup: three vertex indices per triangle and one area index per triangle.
struct NavMeshSource {
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    std::vector<int> areas;
};

struct NavMeshHit {
    Vector3 position;
    Vector3 normal;
    float distance = 0;
    int mask = 0;  // the bit of the area at position
    bool hit = false;
};

enum class NavMeshPathStatus { PathComplete = 0, PathPartial = 1, PathInvalid = 2 };

struct NavMeshPath {
    std::vector<Vector3> corners;
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
};

}  // namespace engine
