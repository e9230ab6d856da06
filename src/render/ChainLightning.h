#pragma once
// A lightning bolt between two transforms, redrawn every frame by midpoint displacement into the
// line renderer on its own object, so it flickers: from each end raised by offsetY (the origin
// for an unset end), a segment splits at its midpoint moved by a random offset of the current
// displacement, halved for each level, until the displacement falls below Detail, and at most
// kMaxDepth levels deep, so a Detail of 0 or less still ends (2^kMaxDepth segments). With the
// defaults (15, 1) that is 16 segments, 17 points. Paused (Stop) or at a time scale of 0 the
// bolt keeps its last shape. Without a line renderer it warns once and keeps its points to itself.
// Template fields: "Detail", "Displacement", "mTarget", "mStart", "offsetY". Main thread only.
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Transform.h"
#include "engine/scene/Weak.h"

namespace engine {
template <class>
class FieldTable;
}  // namespace engine

namespace Qolibs {

class ChainLightning final : public engine::MonoBehaviour {
public:
    static constexpr int kMaxDepth = 12;

    float Detail = 1;
    float Displacement = 15;
    engine::Weak<engine::Transform> mTarget;
    engine::Weak<engine::Transform> mStart;
    float offsetY = 0;
    engine::Weak<engine::LineRenderer> mLineRender;
    std::vector<engine::Vector3> mLinePosList;
    bool mBeStop = false;

    void SetTrans(engine::Transform* start, engine::Transform* target);
    void Stop() { mBeStop = true; }
    void Resume() { mBeStop = false; }

    static const engine::FieldTable<ChainLightning>& Fields();

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Vector3 EndOf(const engine::Weak<engine::Transform>& end) const;
    void Subdivide(const engine::Vector3& start, const engine::Vector3& end, float displacement, int depth);
};

}  // namespace Qolibs
