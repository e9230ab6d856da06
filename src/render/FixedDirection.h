#pragma once
// The character light's direction, held on the scene camera: Euler angles whose forward axis
// (0, 0, 1), with w = 0, is written to the global shader vector "_ROLE_LightDir" (through its id in
// GlobalUniforms, like the other writers of the character light's direction). By TurnState
// each frame: 1 or 2 follow the camera's world yaw, at most LightRotateOffset degrees a frame,
// restarting from RotateLightDir on every switch from returning; 0 returns the yaw to LightDir's
// (modulo 360) at the same pace and stops writing once there; other values freeze the light.
// Main thread only.
#include "engine/math/Vector3.h"
#include "engine/scene/MonoBehaviour.h"

namespace engine {
class GameObject;
template <class>
class FieldTable;
}

namespace Qolibs {

class FixedDirection final : public engine::MonoBehaviour {
public:
    engine::Vector3 LightDir{-22, 411, 0};
    engine::Vector3 RotateLightDir{-22, 223, 0};
    int TurnState = 0;
    bool isReturn = true;
    float LightRotateOffset = 1;
    engine::Vector3 AfterRotateLightDir{0, 0, 0};
    float LastYaw = 0;
    float YawOffset = 0;

    // The object's FixedDirection, added first when it has none.
    static FixedDirection* Bind(engine::GameObject* obj);

    static const engine::FieldTable<FixedDirection>& Fields();

protected:
    void Awake() override;
    void Update() override;

private:
    float CurrentYaw() const;
    void Follow();
    void Return();
};

}  // namespace Qolibs
