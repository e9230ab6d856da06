#pragma once
// A preview rig's references, set on the scene object: the model, its weapon points, its effects
// and the two cameras. It has no behaviour. Main thread only.
#include <vector>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Weak.h"

namespace engine {
template <class>
class FieldTable;
}  // namespace engine

namespace Qolibs {

class AnimPreview final : public engine::MonoBehaviour {
public:
    engine::Weak<engine::GameObject> Model;
    engine::Weak<engine::GameObject> WeaponLeft;
    engine::Weak<engine::GameObject> WeaponRight;
    engine::Weak<engine::GameObject> WeaponRoot;
    std::vector<engine::Weak<engine::GameObject>> EffectList;
    engine::Weak<engine::Camera> warCamera;
    engine::Weak<engine::Camera> skillCamera;

    static const engine::FieldTable<AnimPreview>& Fields();
};

}  // namespace Qolibs
