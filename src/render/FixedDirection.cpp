/*
 * Turns the character light step by step as the scene camera turns, or back to its resting yaw.
 * Update picks the path by TurnState: Follow pays out the yaw owed in YawOffset, Return closes the
 * gap to LightDir. Both work on AfterRotateLightDir, so returning starts from wherever the light
 * stands.
 */
#include "render/FixedDirection.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/FieldTable.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "render/CharLightDirection.h"

namespace Qolibs {

FixedDirection* FixedDirection::Bind(engine::GameObject* obj) {
    if (obj == nullptr) return nullptr;
    if (auto* existing = obj->GetComponent<FixedDirection>()) return existing;
    return obj->AddComponent<FixedDirection>();
}

float FixedDirection::CurrentYaw() const {
    return Wrap360(transform().eulerAngles()).y;
}

void FixedDirection::Awake() {
    LastYaw = CurrentYaw();
    AfterRotateLightDir = LightDir;
    WriteCharLightDirection(LightDir);
}

void FixedDirection::Update() {
    if (TurnState == 1 || TurnState == 2) {
        // True at creation and set again by returning only, so a pass through a freezing TurnState
        // and back goes on from the current direction without a restart.
        if (isReturn) {
            AfterRotateLightDir = RotateLightDir;
            YawOffset = 0;
            isReturn = false;
        }
        Follow();
    } else if (TurnState == 0) {
        isReturn = true;
        Return();
    }
}

void FixedDirection::Follow() {
    AccumulateYaw(CurrentYaw(), LastYaw, YawOffset);
    if (YawOffset > 0) {
        // An offset of 2.5 with a step of 1 is paid out as 1, 1 and 0.5 over three frames.
        const float step = std::min(YawOffset, LightRotateOffset);
        YawOffset -= step;
        AfterRotateLightDir.y += step;
    }
    // An offset of -2.5 with a step of 1 goes to -1.5, -0.5 and 0.5; the next frame pays the 0.5
    // back, a net turn of -2.5.
    if (YawOffset < 0) {
        // A full step even when less remains; the overshoot comes back through the branch above.
        YawOffset += LightRotateOffset;
        AfterRotateLightDir.y -= LightRotateOffset;
    }
    WriteCharLightDirection(AfterRotateLightDir);
}

void FixedDirection::Return() {
    // With the default 411 the rest yaw is 51, so a light at 223 comes down by 1 degree a frame
    // for 172 frames. The yaws are compared as plain numbers, not by the shorter way round.
    const float rest = std::fmod(LightDir.y, 360.0f);
    float yaw = AfterRotateLightDir.y;
    float step = 0;
    if (rest < yaw) {
        step = std::min(yaw - rest, LightRotateOffset);
        yaw -= step;
    } else {
        step = std::min(rest - yaw, LightRotateOffset);
        yaw += step;
    }
    if (step == 0) return;
    AfterRotateLightDir.y = yaw;
    WriteCharLightDirection(AfterRotateLightDir);
    LastYaw = CurrentYaw();
}

const engine::FieldTable<FixedDirection>& FixedDirection::Fields() {
    static const auto table = engine::FieldTable<FixedDirection>()
                                  .Value("LightDir", &FixedDirection::LightDir)
                                  .Value("RotateLightDir", &FixedDirection::RotateLightDir)
                                  .Value("TurnState", &FixedDirection::TurnState)
                                  .Value("LightRotateOffset", &FixedDirection::LightRotateOffset);
    return table;
}

}  // namespace Qolibs
