#pragma once
// The scene's lighting, written as the global shader values the game's shaders read. After each
// frame's updates, while the game plays, it refreshes once more than UpdateInterval seconds have
// gathered (the test comes before the frame's time is added, so at 60 frames a second the
// refreshes fall on frames 5, 9, 13 ...): ambient colour, shadow strength, the engine's shadow
// distance, the character light (when set), emission, the scene's fog, the main light's colour and
// intensity (when set), outline width, saturation and contrast. UpdateLight and
// UpdateGlobalShaderVar write the main light's and the camera's vectors and the slow shader clock
// when called. Missing references skip their steps silently; globals keep their last values once
// the component is gone. Main thread only.
#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Weak.h"

namespace engine {
class Camera;
class Light;
template <class>
class FieldTable;
}  // namespace engine

namespace Qolibs {

class CharLightSetting;

class GlobalIllum final : public engine::MonoBehaviour {
public:
    // Layer numbers for the scripts and the scene.
    static constexpr int LAYER_UI = 5;
    static constexpr int LAYER_UI_PREVIEW = 27;
    static constexpr int LAYER_ROLE = 20;
    static constexpr int LAYER_REALLIGHT = 23;
    static constexpr float UpdateInterval = 0.064f;

    float QOTimer = 0;
    engine::Weak<engine::Camera> MainCamera;
    engine::Weak<engine::Camera> WarCamera;
    engine::Color GlobalAmbient{1, 1, 1, 1};
    float GlobalEmissionIntensity = 1;
    float GlobalShadowStrength = 1;
    float GlobalShadowDistance = 25;
    engine::Color FogColor{1, 1, 1, 1};
    float FogStartDistance = 10;
    float FogEndDistance = 100;
    engine::Weak<engine::Light> MainLight;
    engine::Color MainLightColor{1, 1, 1, 1};
    float MainLightIntensity = 1;
    std::shared_ptr<CharLightSetting> CharLight;
    float GlobalOutlineWidth = 1;
    float GlobalSceneSaturation = 1;
    float GlobalSceneContrast = 1;
    // Seconds gathered since the last refresh.
    float updateCount = 0;

    static const engine::FieldTable<GlobalIllum>& Fields();

    void ApplyGlobalIllumination();
    void UpdateGlobalIllum() { ApplyGlobalIllumination(); }
    void UpdateGlobalOutlineColor();
    void UpdateGlobalSceneSaturationAndContrast();
    void UpdateLight();
    void UpdateGlobalShaderVar();

    // The shader clock at that many seconds of real time: a twentieth of it, wrapped into 0 .. 2π.
    static float ShaderClock(double realSeconds);
    // A camera axis as the shaders take it: normalised with w = 1, or (0, 0, 0, 1) when shorter
    // than 0.00001.
    static engine::Vector4 AxisVector(const engine::Vector3& axis);

protected:
    void LateUpdate() override;
};

}  // namespace Qolibs
