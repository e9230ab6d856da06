#pragma once
// Feeds a motion-smear shader with the direction and size of recent movement. At start it takes
// targetShader (the shader "Zev/MotionEffect" when unset), the property ids it writes, and the own
// materials of every renderer below its object (mesh renderers, then skinned ones, inactive ones
// included) whose first shared material uses that shader; renderers added later are not driven.
// A lagging point follows the object: each frame the object is more than 0.05 from it, it moves
// frame time x tweenSpeed (at most all) of the way, and the materials get "_MoveDir" (the unit
// direction from the object back to the point, and the distance), "_alpha" (the distance over
// maxMotion, within 0 to 1); nearer, both are zero and the point stays. "_MotionTintColor" and
// "_InvMaxMotion" are written every frame too. Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/scene/MonoBehaviour.h"

namespace engine {
class Renderer;
template <class>
class FieldTable;
}  // namespace engine

namespace Qolibs {

class MotionEffectScript final : public engine::MonoBehaviour {
public:
    static constexpr const char* kShader = "Zev/MotionEffect";

    std::shared_ptr<engine::Shader> targetShader;
    engine::Color motionColor{1, 1, 1, 1};
    float tweenSpeed = 10;
    float maxMotion = 10;
    std::vector<std::shared_ptr<engine::Material>> matList;
    std::int32_t moveDir_hash = 0;
    std::int32_t motionColor_hash = 0;
    std::int32_t invMaxMotion_hash = 0;
    std::int32_t alpha_hash = 0;
    engine::Vector3 lastPos;

    static const engine::FieldTable<MotionEffectScript>& Fields();

    // Appends the own material of every renderer whose first shared material uses targetShader.
    template <class R>
    void CollectMats(const std::vector<R*>& renderers) {
        for (R* renderer : renderers) Collect(*renderer);
    }

protected:
    void Start() override;
    void Update() override;

private:
    void Collect(engine::Renderer& renderer);
};

}  // namespace Qolibs
