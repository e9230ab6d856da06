#pragma once
// The frame loop's hook into the TweenManager. When the driver goes (the scene is torn down),
// every tween goes with it.
#include "engine/scene/MonoBehaviour.h"

namespace engine {

class TweenDriver final : public MonoBehaviour {
protected:
    void Update() override;
    void OnDestroy() override;
};

}  // namespace engine
