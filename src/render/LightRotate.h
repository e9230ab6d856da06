#pragma once
// The character light's direction turned with a model (or a model viewer): Euler angles whose
// forward axis, with w = 0, is written to "_ROLE_LightDir". Each frame the light's yaw moves
// against the local yaw change of the tracked transform (its own unless set), at most
// LightRotateOffset degrees a frame, and that step is 0 from creation on, so the light turns only
// when a caller raises it. Slaved (SetChaLightDirSwitch), it takes the world angles of the object
// "characterLight_2023_4_24", looked for every frame until found, and logs them as an error line
// "e = (x, y, z)" each frame. Creation starts the light 60° off in yaw and writes LightDir;
// destruction writes LightDir back. Main thread only.
#include "engine/math/Vector3.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Weak.h"

namespace engine {
class GameObject;
class Transform;
template <class>
class FieldTable;
}  // namespace engine

namespace Qolibs {

class LightRotate final : public engine::MonoBehaviour {
public:
    static constexpr const char* kCharacterLightName = "characterLight_2023_4_24";

    engine::Vector3 LightDir{550, 36, 0};
    float LightRotateOffset = 5;
    engine::Vector3 AfterRotateLightDir{0, 0, 0};
    float LastYaw = 0;
    float YawOffset = 0;
    engine::Weak<engine::Transform> LightDirTrans;
    bool SetChaLightDirSwitch = false;

    // The object's LightRotate, added first when it has none.
    static LightRotate* Bind(engine::GameObject* obj);

    static const engine::FieldTable<LightRotate>& Fields();

    void SetInitLightDir(float offset);
    void SetTargetTrans(engine::Transform* trans, float offset);
    // The transform whose yaw is tracked: the one set, else this object's.
    engine::Transform* GetTargetTrans() const;
    void LightDirReset();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override { LightDirReset(); }

private:
    float TargetYaw() const;

    engine::Weak<engine::Transform> m_targetTrans;
};

}  // namespace Qolibs
