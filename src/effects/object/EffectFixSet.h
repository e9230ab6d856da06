#pragma once
// Ties an effect object to the world instead of its parent: SetWorldPos and DelaySetWorldPos
// detach it to the scene root at start keeping its world pose (and remember it in setObjList);
// FreezenRotation holds its world rotation at identity each frame and on each script call of
// Update; Dissolve does nothing here. ChangeVal and delayTimel are stored for content only.
// Main thread only.
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Weak.h"

namespace engine {
template <class>
class FieldTable;
}  // namespace engine

namespace Qolibs {

enum class EffectType { Dissolve = 0, SetWorldPos = 1, DelaySetWorldPos = 2, FreezenRotation = 3 };

class EffectFixSet final : public engine::MonoBehaviour {
public:
    static const engine::FieldTable<EffectFixSet>& Fields();

    EffectType Type = EffectType::Dissolve;
    float ChangeVal = 0;
    float delayTimel = 0;
    std::vector<engine::Weak<engine::GameObject>> setObjList;

    // Destroys every detached object that still lives, last to first, and empties the list.
    void ClearUpObjList();
    void Update() override;

protected:
    void Start() override;
};

}  // namespace Qolibs
