#pragma once
// A mesh collider that collides with the convex hull of its points (local units). It takes the
// points as a list; a mesh's vertices are handed over the same way. Without points there is
// nothing to collide with. Only convex use is supported: the flag is recorded for the scripts.
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

template <class>
class FieldTable;

class MeshCollider final : public Collider {
public:
    // The fields templates set, write back and copy.
    static const FieldTable<MeshCollider>& Fields();
    bool convex() const { return mConvex; }
    void SetConvex(bool convex) { mConvex = convex; }
    const std::vector<Vector3>& points() const { return mPoints; }
    void SetPoints(std::vector<Vector3> points);

protected:
    std::optional<collision::Shape> BuildShape(const Vector3& scale) const override;

private:
    bool mConvex = false;
    std::vector<Vector3> mPoints;
};

}  // namespace engine
