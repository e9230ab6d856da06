#pragma once
// One tube per spline of the spline container on its own object. The splines are taken once, at
// creation; while enabled the builder listens to the spline change event, and a change of one
// of its own splines (others are ignored) marks it dirty. Each frame it makes the tube objects
// anew ("TubeMesh {i}" children) when their number differs from the splines', and when dirty it
// samples every spline with knots at `subdivisions` points (at least 2) through the container's
// local-to-world matrix into one shared buffer and rebuilds that spline's tube at once; a spline
// without knots keeps its tube as it is. Gradient colours are set only when an end colour is
// not transparent black. Without a container it builds nothing, with one warning. Main thread
// only.
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/TubeRenderer.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Weak.h"
#include "engine/splines/Spline.h"
#include "engine/splines/SplineContainer.h"

namespace engine {
template <class>
class FieldTable;
class GameObject;
}  // namespace engine

struct SplineTubeSettings {
    float radius = 0.1f;
    std::shared_ptr<engine::Material> material;
    // Points sampled along each spline.
    int subdivisions = 64;
    int edgeCount = 12;
    int normalMode = 0;
    int capMode = 3;
    engine::Color startColor{0, 0, 0, 0};
    engine::Color endColor{0, 0, 0, 0};
    bool calculateTangents = false;
    bool invertMesh = false;
};

class SplineTubeBuilder final : public engine::MonoBehaviour {
public:
    // The fields templates set, write back and copy.
    static const engine::FieldTable<SplineTubeBuilder>& Fields();

    void OnSplineChanged(const engine::Spline& spline, int knotIndex, engine::SplineModification modificationType);

    const std::vector<engine::Weak<engine::TubeRenderer>>& tubes() const { return m_Tubes; }
    bool isDirty() const { return m_Dirty; }

    SplineTubeSettings m_TubeSettings;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void MakeTubes();
    void Rebuild();
    void BuildTube(const engine::Spline& spline, engine::TubeRenderer& tube);

    engine::Weak<engine::SplineContainer> m_SplineContainer;
    std::vector<std::shared_ptr<engine::Spline>> m_Splines;
    bool m_Dirty = true;
    std::vector<engine::Vector3> m_Points;
    std::vector<engine::Weak<engine::TubeRenderer>> m_Tubes;
    std::vector<engine::Weak<engine::GameObject>> m_TubeObjects;
    bool m_HasTubes = false;
    engine::Spline::ChangeEvent::Token m_Listening = 0;
};
