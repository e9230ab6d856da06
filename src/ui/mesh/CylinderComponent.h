#pragma once
// Wraps a flat element around a vertical cylinder of Radius and spins it: a vertex at x lands at
// angle x / Radius (radians) on the cylinder, (Radius sin, y, -Radius cos), so the element's
// centre line sits at z = -Radius. While the application plays the element turns about its own
// y axis by Speed degrees a second. With Radius 0 the mesh is left flat. Scripts reach every
// public member by name. Main thread only.
#include <cstdint>

#include "engine/ui/BaseMeshEffect.h"

namespace engine {
template <class>
class FieldTable;
}  // namespace engine

namespace Qolibs {

class CylinderComponent : public engine::BaseMeshEffect {
public:
    std::int32_t Speed = 100;
    float Radius = 100;

    void ModifyMesh(engine::VertexHelper& vertices) override;

    static const engine::FieldTable<CylinderComponent>& Fields();

protected:
    void Update() override;
};

}  // namespace Qolibs
