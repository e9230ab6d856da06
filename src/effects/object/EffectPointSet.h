#pragma once
// Stretches the line renderers below its object between two transforms, or sets them once
// between two points. At start it collects the active line renderers below its object (its own
// included); each frame, while both ends are set, every one gets point 0 at the start's world
// position and point 1 at the end's. The point form collects the renderers again and sets each to
// exactly two points: the start point less that renderer's position in this object's local
// space, and the end point less this object's world position. Main thread only.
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

class EffectPointSet final : public engine::MonoBehaviour {
public:
    static const engine::FieldTable<EffectPointSet>& Fields();

    std::vector<engine::Weak<engine::LineRenderer>> lineRenderArray;
    engine::Weak<engine::Transform> m_endTrans;
    engine::Weak<engine::Transform> m_startTrans;

    // From this object to the end.
    void InitSet(engine::Transform* endTrans);
    void InitSet(engine::Transform* startTrans, engine::Transform* endTrans);
    void InitSet(const engine::Vector3& startPoint, const engine::Vector3& endPoint);

protected:
    void Start() override;
    void Update() override;

private:
    void CollectLines();
};

}  // namespace Qolibs
