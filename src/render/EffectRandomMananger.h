#pragma once
// Hands targets to groups of homing controllers: InitSet gives every live controller of
// RandomList the target and starts it (OnInit), then every one of RandomListRoot the root target.
// Empty slots are passed over. Main thread only.
#include <vector>

#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Transform.h"
#include "engine/scene/Weak.h"
#include "render/EffectRandomController.h"

namespace engine {
template <class>
class FieldTable;
}

namespace QoEffect {

class EffectRandomMananger : public engine::MonoBehaviour {
public:
    static const engine::FieldTable<EffectRandomMananger>& Fields();

    std::vector<engine::Weak<EffectRandomController>> RandomList;
    std::vector<engine::Weak<EffectRandomController>> RandomListRoot;

    void InitSet(engine::Transform* target, engine::Transform* rootTarget);
};

}  // namespace QoEffect
