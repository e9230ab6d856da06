#pragma once
// The geometry of a tube around a polyline, as plain data, and the shape it is built from. Rings
// of `edgeCount` vertices sit at the points, turned along the line by parallel transport so the
// tube does not twist. Normal modes: 0 smooth (one vertex per ring corner, radial normals), 1 hard
// (four vertices per side quad, the quad's own normal), 2 hard edges (two vertices per side on
// each ring: flat around the ring, smooth along the line). Cap modes: 0 none, 1 at the first
// point, 2 at the last, 3 both; a cap is a fan around the end point facing away from the tube.
// Front faces wind so that (b - a) x (c - a) points outward; inverting turns every triangle and
// normal inside. Colours, when there is one per point, go to every vertex built from that point
// (a cap takes its end point's). Tangents, when asked for, run along the line with w = 1. Fewer
// than two points, or an edge count below 3, give an empty mesh. Any thread; a mesh belongs to
// its caller.
#include <cstdint>
#include <vector>

#include "engine/math/Color32.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

struct TubeShape {
    float radius = 0.1f;
    int edgeCount = 12;
    int normalMode = 0;
    int capMode = 3;
    bool calculateTangents = false;
    bool invert = false;
};

struct TubeMesh {
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector4> tangents;
    std::vector<Color32> colors;
    std::vector<int> triangles;

    // Replaces the whole mesh, reusing its storage.
    void Build(const std::vector<Vector3>& points, const std::vector<Color32>& pointColors, const TubeShape& shape);
};

}  // namespace engine
