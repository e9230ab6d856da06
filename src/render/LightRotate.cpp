/*
 * Follows the yaw of a target transform and turns a light direction the other way, publishing the
 * result every frame. LastYaw and YawOffset carry the tracking from frame to frame: Update hands
 * them to AccumulateYaw, then moves the pending offset into AfterRotateLightDir in steps.
 * SetInitLightDir sets the starting point for both creation and a change of target.
 */
#include "render/LightRotate.h"

#include <algorithm>
#include <string>

#include "engine/assets/FieldTable.h"
#include "engine/runtime/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "render/CharLightDirection.h"

namespace Qolibs {

LightRotate* LightRotate::Bind(engine::GameObject* obj) {
    if (obj == nullptr) return nullptr;
    // Looking first keeps repeated calls from adding a second component.
    if (auto* existing = obj->GetComponent<LightRotate>()) return existing;
    return obj->AddComponent<LightRotate>();
}

engine::Transform* LightRotate::GetTargetTrans() const {
    engine::Transform* target = m_targetTrans.get();
    // Also covers a target that has since gone: tracking falls back to this object's own
    // transform.
    return target != nullptr ? target : &transform();
}

float LightRotate::TargetYaw() const { return Wrap360(GetTargetTrans()->localEulerAngles()).y; }

void LightRotate::Awake() {
    LightRotateOffset = 0;
    SetInitLightDir(60);
}

void LightRotate::SetInitLightDir(float offset) {
    // Taking the present yaw as reference keeps a new target's heading from counting as a turn. A
    // turn still pending in YawOffset is kept.
    LastYaw = TargetYaw();
    AfterRotateLightDir = LightDir;
    AfterRotateLightDir.y += offset;
    // The offset is not in this write; it shows from the next Update, which writes
    // AfterRotateLightDir. With the default yaw of 36 and an offset of 60, that goes from 36 to
    // 96.
    WriteCharLightDirection(LightDir);
}

void LightRotate::SetTargetTrans(engine::Transform* trans, float offset) {
    m_targetTrans = trans;
    SetInitLightDir(offset);
}

void LightRotate::LightDirReset() { WriteCharLightDirection(LightDir); }

void LightRotate::Update() {
    if (SetChaLightDirSwitch) {
        // The search by name runs only while the handle is empty, so it stops once the object is
        // found.
        if (!LightDirTrans) {
            if (engine::GameObject* light = engine::GameObject::Find(kCharacterLightName)) {
                LightDirTrans = &light->transform();
            }
        }
        if (engine::Transform* light = LightDirTrans.get()) {
            const engine::Vector3 angles = Wrap360(light->eulerAngles());
            engine::Debug::LogError(std::string("e = (")
                                        .append(std::to_string(angles.x))
                                        .append(", ")
                                        .append(std::to_string(angles.y))
                                        .append(", ")
                                        .append(std::to_string(angles.z))
                                        .append(")"));
            // Replaces the yaw built up so far; a step taken below still applies on top of it in
            // this frame.
            AfterRotateLightDir = angles;
        }
    }
    AccumulateYaw(TargetYaw(), LastYaw, YawOffset);
    // The light turns against its target, so the model keeps its lit side.
    if (YawOffset > 0) {
        // The smaller of the two values ends the turn exactly at zero: a pending 12 with a step of
        // 5 is paid as 5, 5 and 2.
        const float step = std::min(YawOffset, LightRotateOffset);
        YawOffset -= step;
        AfterRotateLightDir.y -= step;
    }
    if (YawOffset < 0) {
        YawOffset += LightRotateOffset;
        AfterRotateLightDir.y += LightRotateOffset;
    }
    WriteCharLightDirection(AfterRotateLightDir);
}

const engine::FieldTable<LightRotate>& LightRotate::Fields() {
    using L = LightRotate;
    static const auto table = engine::FieldTable<L>()
                                  .Value("LightDir", &L::LightDir)
                                  .Value("LightRotateOffset", &L::LightRotateOffset)
                                  .Reference("LightDirTrans", &L::LightDirTrans)
                                  .Value("SetChaLightDirSwitch", &L::SetChaLightDirSwitch);
    return table;
}

}  // namespace Qolibs
