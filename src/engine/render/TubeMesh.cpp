/*
 * Builds a tube of triangles around a line of points. Build first computes a Frames, giving each
 * point a direction and two axes across it, then a Writer places corners on those axes and appends
 * sides and caps to the mesh. Vertex keeps the per-vertex arrays in step and returns the index
 * that Triangle and Quad need. Sides and caps share one winding, facing outward for a positive
 * radius, and inversion is applied last over everything.
 */
#include "engine/render/TubeMesh.h"

#include <cmath>
#include <cstddef>
#include <numbers>
#include <utility>

namespace engine {
namespace {

// The fallback covers vectors too short to divide by, such as the difference of two equal points.
Vector3 Normalized(const Vector3& v, const Vector3& fallback) {
    const float length = v.magnitude();
    return length > 1e-12f ? v / length : fallback;
}

// The direction along the line at each point, and a normal turned from point to point by
// projecting the previous one onto the next point's cross-section (parallel transport).
struct Frames {
    std::vector<Vector3> along;
    std::vector<Vector3> normal;
    std::vector<Vector3> binormal;

    explicit Frames(const std::vector<Vector3>& points) {
        const std::size_t n = points.size();
        along.resize(n);
        normal.resize(n);
        binormal.resize(n);
        // Needs at least two points, which Build ensures. If the first two coincide, forward is
        // the starting direction.
        Vector3 previous = Normalized(points[1] - points[0], Vector3::forward());
        for (std::size_t i = 0; i < n; ++i) {
            const Vector3& before = points[i == 0 ? 0 : i - 1];
            const Vector3& after = points[i + 1 < n ? i + 1 : n - 1];
            // An inner point takes the direction between its neighbours: for (0,0,0), (1,0,0),
            // (1,1,0) the middle one points along (1,1,0). When the neighbours coincide, the
            // previous direction carries on.
            along[i] = previous = Normalized(after - before, previous);
        }
        // Crossing with a nearly parallel vector would give almost zero, so a line that starts
        // close to vertical uses right instead of up.
        const Vector3 seed = std::fabs(along[0].y) < 0.99f ? Vector3::up() : Vector3::right();
        Vector3 carried = Normalized(Vector3::Cross(along[0], seed), Vector3::right());
        for (std::size_t i = 0; i < n; ++i) {
            // Removes the part that lies along the line: with along (1,0,0), a carried (0.6,0.8,0)
            // becomes (0,0.8,0), then (0,1,0). Starting from the previous normal keeps the rings
            // from twisting suddenly.
            carried = Normalized(carried - along[i] * Vector3::Dot(carried, along[i]), carried);
            normal[i] = carried;
            binormal[i] = Vector3::Cross(along[i], carried);
        }
    }

    Vector3 Radial(std::size_t point, float angle) const {
        return normal[point] * std::cos(angle) + binormal[point] * std::sin(angle);
    }
};

class Writer {
public:
    Writer(TubeMesh& mesh, const std::vector<Vector3>& points, const std::vector<Color32>& colors, const TubeShape& shape,
           const Frames& frames)
        : mMesh(mesh), mPoints(points), mColors(colors), mShape(shape), mFrames(frames) {}

    float Angle(int corner) const {
        return 2 * std::numbers::pi_v<float> * static_cast<float>(corner) / static_cast<float>(mShape.edgeCount);
    }
    Vector3 Corner(std::size_t point, int corner) const {
        return mPoints[point] + mFrames.Radial(point, Angle(corner)) * mShape.radius;
    }

    int Vertex(std::size_t point, const Vector3& position, const Vector3& normal) {
        mMesh.vertices.push_back(position);
        mMesh.normals.push_back(normal);
        if (mShape.calculateTangents) mMesh.tangents.emplace_back(mFrames.along[point].x, mFrames.along[point].y, mFrames.along[point].z, 1.0f);
        // The sizes do not change during a build, so the mesh gets a colour for every vertex or
        // none at all.
        if (mColors.size() == mPoints.size()) mMesh.colors.push_back(mColors[point]);
        return static_cast<int>(mMesh.vertices.size()) - 1;
    }

    void Triangle(int a, int b, int c) {
        mMesh.triangles.push_back(a);
        mMesh.triangles.push_back(b);
        mMesh.triangles.push_back(c);
    }
    // The side quad from corner a to a1 on one ring and b to b1 on the next.
    void Quad(int a, int a1, int b, int b1) {
        // Both triangles run so that the cross product of their edges points away from the line;
        // HardSides takes its face normal from the same order.
        Triangle(a, a1, b);
        Triangle(a1, b1, b);
    }

    void SmoothSides() {
        const int e = mShape.edgeCount;
        const int base = static_cast<int>(mMesh.vertices.size());
        for (std::size_t i = 0; i < mPoints.size(); ++i) {
            for (int j = 0; j < e; ++j) Vertex(i, Corner(i, j), mFrames.Radial(i, Angle(j)));
        }
        for (int i = 0; i + 1 < static_cast<int>(mPoints.size()); ++i) {
            for (int j = 0; j < e; ++j) {
                // The last corner joins back to the first: with 6 edges, j = 5 gives j1 = 0, so
                // the ring needs no repeated vertex.
                const int j1 = (j + 1) % e;
                Quad(base + i * e + j, base + i * e + j1, base + (i + 1) * e + j, base + (i + 1) * e + j1);
            }
        }
    }

    void HardSides() {
        for (std::size_t i = 0; i + 1 < mPoints.size(); ++i) {
            for (int j = 0; j < mShape.edgeCount; ++j) {
                const Vector3 a = Corner(i, j), a1 = Corner(i, j + 1), b = Corner(i + 1, j), b1 = Corner(i + 1, j + 1);
                // The fallback, for a side with no area, is the radial direction halfway between
                // the two corners.
                const Vector3 face = Normalized(Vector3::Cross(a1 - a, b - a), mFrames.Radial(i, Angle(j) + Angle(1) / 2));
                // The four vertices may be appended in any order, since argument evaluation is
                // unspecified, but each call returns its own index.
                Quad(Vertex(i, a, face), Vertex(i, a1, face), Vertex(i + 1, b, face), Vertex(i + 1, b1, face));
            }
        }
    }

    void HardEdgeSides() {
        const int e = mShape.edgeCount;
        const int base = static_cast<int>(mMesh.vertices.size());
        for (std::size_t i = 0; i < mPoints.size(); ++i) {
            for (int j = 0; j < e; ++j) {
                const Vector3 side = mFrames.Radial(i, Angle(j) + Angle(1) / 2);
                Vertex(i, Corner(i, j), side);
                Vertex(i, Corner(i, j + 1), side);
            }
        }
        for (int i = 0; i + 1 < static_cast<int>(mPoints.size()); ++i) {
            for (int j = 0; j < e; ++j) {
                // Each corner step owns two vertices, so sides meeting at an edge can have
                // different normals. With e = 4, i = 1, j = 2, a is base + 12 and b is base + 20.
                const int a = base + (i * e + j) * 2;
                const int b = base + ((i + 1) * e + j) * 2;
                Quad(a, a + 1, b, b + 1);
            }
        }
    }

    // A fan around the end point; the first point's cap faces back along the line.
    void Cap(std::size_t point, bool atStart) {
        const Vector3 facing = atStart ? -mFrames.along[point] : mFrames.along[point];
        const int centre = Vertex(point, mPoints[point], facing);
        // The ring is written again instead of reusing the sides' vertices, because the cap needs
        // its own normals.
        for (int j = 0; j < mShape.edgeCount; ++j) Vertex(point, Corner(point, j), facing);
        for (int j = 0; j < mShape.edgeCount; ++j) {
            const int r = centre + 1 + j;
            const int r1 = centre + 1 + (j + 1) % mShape.edgeCount;
            // Seen along the line both rings turn the same way, so the start cap swaps two corners
            // to face backwards.
            if (atStart)
                Triangle(centre, r1, r);
            else
                Triangle(centre, r, r1);
        }
    }

private:
    // The writer holds references only, so everything passed to it must outlive it.
    TubeMesh& mMesh;
    const std::vector<Vector3>& mPoints;
    const std::vector<Color32>& mColors;
    const TubeShape& mShape;
    const Frames& mFrames;
};

}  // namespace

void TubeMesh::Build(const std::vector<Vector3>& points, const std::vector<Color32>& pointColors, const TubeShape& shape) {
    // The inputs must not be this mesh's own arrays, which are emptied before the points are read.
    // Too few points or edges therefore leave an empty mesh.
    vertices.clear();
    normals.clear();
    tangents.clear();
    colors.clear();
    triangles.clear();
    if (points.size() < 2 || shape.edgeCount < 3) return;

    const Frames frames(points);
    Writer writer(*this, points, pointColors, shape, frames);
    // For 3 points and 4 edges the sides take 32 vertices in mode 1, 24 in mode 2 and 12
    // otherwise, with 48 indices in each case.
    if (shape.normalMode == 1)
        writer.HardSides();
    else if (shape.normalMode == 2)
        writer.HardEdgeSides();
    else
        writer.SmoothSides();
    if (shape.capMode == 1 || shape.capMode == 3) writer.Cap(0, true);
    if (shape.capMode == 2 || shape.capMode == 3) writer.Cap(points.size() - 1, false);

    if (shape.invert) {
        // Swapping two corners reverses each triangle's winding, and the normals are negated to
        // match. This must follow the caps so that they turn too; tangents keep their direction.
        for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) std::swap(triangles[t + 1], triangles[t + 2]);
        for (Vector3& normal : normals) normal = -normal;
    }
}

}  // namespace engine
