/*
 * Turns the lighting settings held in its fields into global shader values and engine settings.
 * LateUpdate drives the three refresh methods on a timer, while UpdateLight and
 * UpdateGlobalShaderVar run only when something calls them. They share the uniform ids from
 * GlobalUniforms::Ids. The main light links the two groups: ApplyGlobalIllumination writes the
 * fields into the light, and UpdateLight reads the light back, so a new MainLightColor reaches the
 * shaders' light vector only if they run in that order.
 */
#include "render/GlobalIllum.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/assets/FieldTable.h"
#include "engine/assets/TemplateAssets.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Switches.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Transform.h"
#include "render/CharLightSetting.h"
#include "render/GlobalUniforms.h"

namespace Qolibs {

void GlobalIllum::LateUpdate() {
    if (!engine::Application::isPlaying()) return;
    if (updateCount > UpdateInterval) {
        updateCount = 0;
        ApplyGlobalIllumination();
        UpdateGlobalOutlineColor();
        UpdateGlobalSceneSaturationAndContrast();
    }
    // Added after the reset, so a refreshing frame counts towards the next interval. Time beyond
    // the interval is dropped rather than carried over, so one long frame causes a single refresh
    // and not a burst.
    updateCount += engine::Time::deltaTime();
}

void GlobalIllum::ApplyGlobalIllumination() {
    const GlobalUniforms& ids = GlobalUniforms::Ids();
    engine::Shader::SetGlobalColor(ids.GlobalAmbientColor, GlobalAmbient);
    engine::Shader::SetGlobalFloat(ids.GlobalShadowStrength, GlobalShadowStrength);
    engine::QualitySettings::SetShadowDistance(GlobalShadowDistance);
    // CharLight is a shared asset that may have been destroyed while still referenced, hence the
    // liveness test instead of a null check.
    if (engine::IsAlive(CharLight)) CharLight->ApplyTo();
    engine::Shader::SetGlobalFloat(ids.GlobalEmissionIntensity, GlobalEmissionIntensity);
    engine::RenderSettings::SetFogColor(FogColor);
    engine::RenderSettings::SetFogStartDistance(FogStartDistance);
    engine::RenderSettings::SetFogEndDistance(FogEndDistance);
    // Each refresh overwrites the colour and intensity of the light itself, so a change made
    // directly on the light lasts only until then.
    if (engine::Light* light = MainLight.get()) {
        light->SetColor(MainLightColor);
        light->SetIntensity(MainLightIntensity);
    }
}

void GlobalIllum::UpdateGlobalOutlineColor() {
    engine::Shader::SetGlobalFloat(GlobalUniforms::Ids().ROLE_GlobalOutlineWidth, GlobalOutlineWidth);
}

void GlobalIllum::UpdateGlobalSceneSaturationAndContrast() {
    const GlobalUniforms& ids = GlobalUniforms::Ids();
    engine::Shader::SetGlobalFloat(ids.GlobalSceneSaturation, GlobalSceneSaturation);
    engine::Shader::SetGlobalFloat(ids.GlobalSceneContrast, GlobalSceneContrast);
}

void GlobalIllum::UpdateLight() {
    engine::Light* light = MainLight.get();
    if (light == nullptr) return;
    const GlobalUniforms& ids = GlobalUniforms::Ids();
    const engine::Color& c = light->color();
    engine::Graphics::SetGlobalVector(ids.QOLightColor, engine::Vector4(c.r, c.g, c.b, c.a));
    const engine::Vector3 forward = light->transform().forward();
    // The negated forward axis points from the scene back towards the light, and w = 0 marks a
    // direction rather than a point: a light shining straight down, (0, -1, 0), is sent as (0, 1,
    // 0, 0).
    engine::Graphics::SetGlobalVector(ids.QOLightDir, engine::Vector4(-forward.x, -forward.y, -forward.z, 0));
}

float GlobalIllum::ShaderClock(double realSeconds) {
    constexpr double kTurn = 2 * std::numbers::pi;
    double t = realSeconds * 0.05;
    // Wrapping in double, before narrowing to float, keeps the clock smooth after a long run. At
    // 200 seconds t is 10, one whole turn is taken off and about 3.717 remains; a full turn lasts
    // about 125.7 seconds. The clamp keeps rounding from leaving the range.
    t -= std::floor(t / kTurn) * kTurn;
    return std::clamp(static_cast<float>(t), 0.0f, 6.2831855f);
}

engine::Vector4 GlobalIllum::AxisVector(const engine::Vector3& axis) {
    const float length = std::sqrt(axis.x * axis.x + axis.y * axis.y + axis.z * axis.z);
    // Dividing by a zero length would send NaN to the shaders. An ordinary axis such as (0, 3, 4)
    // has length 5 and becomes (0, 0.6, 0.8, 1).
    if (length < 0.00001f) return {0, 0, 0, 1};
    return {axis.x / length, axis.y / length, axis.z / length, 1};
}

void GlobalIllum::UpdateGlobalShaderVar() {
    engine::Camera* camera = MainCamera.get();
    // Leaving here also holds the shader clock at its last value, not just the camera vectors.
    if (camera == nullptr) return;
    const GlobalUniforms& ids = GlobalUniforms::Ids();
    // Unscaled time keeps the clock running when game time is slowed or paused.
    QOTimer = ShaderClock(engine::Time::unscaledTime());
    engine::Shader::SetGlobalFloat(ids.QOTimer, QOTimer);
    const engine::Transform& placement = camera->transform();
    const engine::Vector3 position = placement.position();
    engine::Graphics::SetGlobalVector(ids.QOCameraPosition, engine::Vector4(position.x, position.y, position.z, 1));
    engine::Graphics::SetGlobalVector(ids.QOCameraRight, AxisVector(placement.right()));
    engine::Graphics::SetGlobalVector(ids.QOCameraUp, AxisVector(placement.up()));
}

const engine::FieldTable<GlobalIllum>& GlobalIllum::Fields() {
    using G = GlobalIllum;
    // Scene objects are listed as references, while CharLight, a shared asset, is listed as a
    // value. The clock and updateCount are working state and are left out.
    static const auto table = engine::FieldTable<G>()
                                  .Reference("MainCamera", &G::MainCamera)
                                  .Reference("WarCamera", &G::WarCamera)
                                  .Value("GlobalAmbient", &G::GlobalAmbient)
                                  .Value("GlobalEmissionIntensity", &G::GlobalEmissionIntensity)
                                  .Value("GlobalShadowStrength", &G::GlobalShadowStrength)
                                  .Value("GlobalShadowDistance", &G::GlobalShadowDistance)
                                  .Value("FogColor", &G::FogColor)
                                  .Value("FogStartDistance", &G::FogStartDistance)
                                  .Value("FogEndDistance", &G::FogEndDistance)
                                  .Reference("MainLight", &G::MainLight)
                                  .Value("MainLightColor", &G::MainLightColor)
                                  .Value("MainLightIntensity", &G::MainLightIntensity)
                                  .Value("CharLight", &G::CharLight)
                                  .Value("GlobalOutlineWidth", &G::GlobalOutlineWidth)
                                  .Value("GlobalSceneSaturation", &G::GlobalSceneSaturation)
                                  .Value("GlobalSceneContrast", &G::GlobalSceneContrast);
    return table;
}

}  // namespace Qolibs
