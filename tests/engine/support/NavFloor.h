#pragma once
// An L-shaped floor at height 0 for navigation tests: a 4 x 4 corner square at the origin with a
// leg along +X to x = 10 (both area 0, "Walkable") and a leg along +Z to z = 10 (area 2, "Jump").
// With the default build settings the walkable surface ends kFloorInset inside every edge (the
// agent radius of 0.5 in whole cells, plus the cell the outline runs along) and lies one cell
// height (0.1) above the floor; round the inner corner (4, 0, 4) it keeps at least the radius away.
#include "engine/nav/NavMesh.h"

namespace engine::testing {

constexpr float kFloorInset = 0.6f;
constexpr float kFloorHeight = 0.1f;

inline NavMeshSource LFloor() {
    NavMeshSource floor;
    const auto quad = [&](float x0, float z0, float x1, float z1, int area) {
        const int base = static_cast<int>(floor.vertices.size());
        floor.vertices.insert(floor.vertices.end(), {{x0, 0, z0}, {x0, 0, z1}, {x1, 0, z1}, {x1, 0, z0}});
        floor.triangles.insert(floor.triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        floor.areas.insert(floor.areas.end(), {area, area});
    };
    quad(0, 0, 4, 4, 0);
    quad(4, 0, 10, 4, 0);
    quad(0, 4, 4, 10, 2);
    return floor;
}

}  // namespace engine::testing
