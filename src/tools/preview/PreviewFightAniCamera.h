#pragma once
// Holds the camera animation of a fight preview beside the model's animator control. The fight
// preview itself is not part of this player: Play does nothing. Main thread only.
#include <string>

#include "engine/anim/Animation.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Weak.h"
#include "scene/AnimatCtrl.h"

namespace engine {
template <class>
class FieldTable;
}  // namespace engine

class PreviewFightAniCamera final : public engine::MonoBehaviour {
public:
    // The fields templates set, write back and copy.
    static const engine::FieldTable<PreviewFightAniCamera>& Fields();

    void Play(int, const std::string&) {}

    engine::Weak<Qolibs::AnimatCtrl> m_aniCtrl;
    engine::Weak<engine::Animation> m_cameraAni;
};
