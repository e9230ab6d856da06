#pragma once
// The tweens' place in the scene: when it is destroyed (the scene is torn down), every tween is
// killed with it.
#include "engine/scene/MonoBehaviour.h"

namespace engine {

class TweenAnchor final : public MonoBehaviour {
protected:
    void OnDestroy() override;
};

}  // namespace engine
