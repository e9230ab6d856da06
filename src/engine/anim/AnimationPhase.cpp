#include "engine/anim/AnimationPhase.h"

#include "engine/anim/Animator.h"
#include "engine/scene/SceneRegistry.h"

namespace engine {

void AnimationPhase::Run(float deltaTime) {
    SceneRegistry::Instance().ForEachBehaviour([deltaTime](MonoBehaviour& behaviour) {
        if (auto* animator = dynamic_cast<Animator*>(&behaviour); animator && animator->isActiveAndEnabled() && !animator->IsDestroyed()) {
            animator->Update(deltaTime);
        }
    });
}

}  // namespace engine
