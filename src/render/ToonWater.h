#pragma once
// The settings of a cartoon water material, held on the water object for the material to read;
// nothing here writes them into it. `material` is the shared material of the mesh renderer on
// the same object (none without one). Template fields: every setting below. Main thread only.
#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/MonoBehaviour.h"

namespace engine {
template <class>
class FieldTable;
}  // namespace engine

namespace Qolibs {

class ToonWater final : public engine::MonoBehaviour {
public:
    std::shared_ptr<engine::Texture> FresnelTex;
    std::shared_ptr<engine::Texture> WaveTex;
    std::shared_ptr<engine::Texture> CartoonTex;
    engine::Vector2 CartoonSpeed;
    engine::Vector2 CartoonTexScale;
    engine::Vector2 CartoonTexOffset;
    float CartoonBlendFactor = 1;
    engine::Color Tint{0.92f, 1, 1, 1};
    engine::Color Specular{1, 0.88f, 0.56f, 1};
    std::shared_ptr<engine::Texture> ReflCube;
    float Tiling = 0.25f;
    engine::Vector2 WaterSpeed1{1, 0.5f};
    engine::Vector2 WaterSpeed2{-0.5f, -1};
    float noise1 = 0.58f;
    float noise2 = 2.07f;
    float Shiness = 144;
    float ShinessIntensity = 1;
    float WaveStrength = 0.09f;
    float WaveSpeed = 2;
    float WaveHeight = 0.1f;
    float WaveFrequency = 1;
    float RefrDistort = 50;
    float RefrAmount = 1;
    float RefrCubeAmount = 0.5f;
    bool EnableVertexAnim = false;
    bool EnableCubemap = false;

    engine::MaterialPtr material() const;

    static const engine::FieldTable<ToonWater>& Fields();
};

}  // namespace Qolibs
