#pragma once
// Plays a named animator state on request (SetPlayAnimation, reached by name from scripts and
// clip events); nothing while the animator is unset or the name empty. Main thread only.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Weak.h"

namespace engine {
template <class>
class FieldTable;
}  // namespace engine

namespace Qolibs {

class EffectForBack final : public engine::MonoBehaviour {
public:
    static const engine::FieldTable<EffectForBack>& Fields();

    engine::Weak<engine::Animator> ParticleAniamtor;
    std::string ParticleAniamtionName;

    void SetPlayAnimation();
};

}  // namespace Qolibs
