#pragma once
// A path: its way points are transforms, usually its children, in order. The manager registers its
// object by name in DrawPathManager when it is added (Awake). The colours, sizes and switches below
// the points are editor drawing settings the player keeps but never reads. Main thread only.
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Transform.h"
#include "engine/scene/Weak.h"

namespace engine {
template <class>
class FieldTable;
}  // namespace engine

namespace PathLibTools {

enum class PathModifierOption {
    SelectModifier = 0,
    PlaceToGround = 1,
    InvertDirection = 2,
    RotatePointToPath = 3,
    ReNamePoint = 4,
    UpdateFormChilren = 5,
    ToInt = 6,
};

class PathManager : public engine::MonoBehaviour {
public:
    std::vector<engine::Weak<engine::Transform>> Points;
    engine::Color SpecColor{1, 0, 0, 1};
    float SpecSize = 0.5f;
    engine::Color DefColor{0, 1, 0, 1};
    float DefRadius = 0.3f;
    bool DrawCurved = true;
    bool DrawDirection = false;

    // The way points' world positions, or their local positions; destroyed way points are skipped.
    virtual std::vector<engine::Vector3> GetPathPoints(bool useInLocal = false) const;
    virtual int GetPointCount() const;
    // The way point at a point index of GetPathPoints; here the same index.
    virtual int GetPointIndex(int point) const;
    // nullptr out of range.
    virtual engine::Transform* GetPoint(int index) const;
    // Each point times 100.
    std::vector<engine::Vector3> RepCanvasPoints(const std::vector<engine::Vector3>& scenePoints) const;

    // The child transforms of parent (of this object when nullptr), in order, through CreateChild.
    void Create(engine::Transform* parent = nullptr);
    // Fewer than two transforms log "节点少于2个 无法创建" and change nothing; otherwise they become the
    // way points, re-parented under this object first when makeChildren is set.
    virtual void CreateChild(const std::vector<engine::Transform*>& transforms, bool makeChildren = false);

    static const engine::FieldTable<PathManager>& Fields();

protected:
    void Awake() override;
    // Fewer than two transforms: logged, false.
    bool TakePoints(const std::vector<engine::Transform*>& transforms, bool makeChildren);
};

}  // namespace PathLibTools
