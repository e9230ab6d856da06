/*
 * Measures how far the object has run ahead of a lagging point and hands that gap to the smear
 * materials. Start gathers the materials once and puts the point on the object; Update then moves
 * the point, derives direction and strength from what is left of the gap, and writes the same
 * values to each material.
 */
#include "render/MotionEffectScript.h"

#include <algorithm>

#include "engine/assets/FieldTable.h"
#include "engine/assets/TemplateAssets.h"
#include "engine/math/Vector4.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Qolibs {

void MotionEffectScript::Start() {
    // Has to come before the collecting below, since Collect compares against this shader and
    // takes nothing while it is null.
    if (targetShader == nullptr) targetShader = engine::Shader::Find(kShader);
    moveDir_hash = engine::Shader::PropertyToID("_MoveDir");
    motionColor_hash = engine::Shader::PropertyToID("_MotionTintColor");
    invMaxMotion_hash = engine::Shader::PropertyToID("_InvMaxMotion");
    alpha_hash = engine::Shader::PropertyToID("_alpha");
    matList.clear();
    CollectMats(gameObject()->GetComponentsInChildren<engine::MeshRenderer>(true));
    CollectMats(gameObject()->GetComponentsInChildren<engine::SkinnedMeshRenderer>(true));
    // Starting on the object means the first frame sees only movement made since Start, not the
    // distance from the origin.
    lastPos = transform().position();
}

void MotionEffectScript::Collect(engine::Renderer& renderer) {
    const auto shared = renderer.sharedMaterial();
    // The test reads the shared material, so only a renderer that passes is asked for its own.
    if (targetShader == nullptr || shared == nullptr || shared->shader() != targetShader) return;
    matList.push_back(renderer.material());
}

void MotionEffectScript::Update() {
    const engine::Vector3 position = transform().position();
    // These values stand when the gap is 0.05 or less, so the writes below clear the smear of an
    // earlier frame.
    engine::Vector4 moveDir;
    float alpha = 0;
    if ((position - lastPos).magnitude() > 0.05f) {
        // The clamp keeps a long frame from carrying the point past the object. At speed 10 a
        // frame of 0.02 s gives 0.2: a gap of 1 shrinks to 0.8, and with maxMotion 10 alpha
        // becomes 0.08.
        const float t = std::clamp(engine::Time::deltaTime() * tweenSpeed, 0.0f, 1.0f);
        lastPos = lastPos + (position - lastPos) * t;
        const engine::Vector3 back = lastPos - position;
        const float length = back.magnitude();
        // When the point has caught up fully the length is 0, and dividing by it would give no
        // valid direction.
        const engine::Vector3 direction = length > 1e-5f ? back / length : engine::Vector3();
        moveDir = {direction.x, direction.y, direction.z, length};
        alpha = std::clamp(length / maxMotion, 0.0f, 1.0f);
    }
    for (const auto& material : matList) {
        if (material == nullptr) continue;
        material->SetVector("_MoveDir", moveDir);
        material->SetColor("_MotionTintColor", motionColor);
        material->SetFloat("_InvMaxMotion", 1 / maxMotion);
        material->SetFloat("_alpha", alpha);
    }
}

const engine::FieldTable<MotionEffectScript>& MotionEffectScript::Fields() {
    using M = MotionEffectScript;
    static const auto table = engine::FieldTable<M>()
                                  .Value("targetShader", &M::targetShader)
                                  .Value("motionColor", &M::motionColor)
                                  .Value("tweenSpeed", &M::tweenSpeed)
                                  .Value("maxMotion", &M::maxMotion);
    return table;
}

}  // namespace Qolibs
