/*
 * Gives access to the water object's material and describes its settings to the template system.
 * The two are independent: material() looks only at the renderer, and Fields only at the members,
 * so changing a setting does not alter the material here.
 */
#include "render/ToonWater.h"

#include "engine/assets/FieldTable.h"
#include "engine/assets/TemplateAssets.h"
#include "engine/scene/GameObject.h"

namespace Qolibs {

// Looked up on each call and not cached, so a renderer or material swapped later is picked up.
// Callers must expect null when there is no mesh renderer. The material is the shared one, so a
// change made through it shows on every object that uses it.
engine::MaterialPtr ToonWater::material() const {
    const auto* renderer = gameObject()->GetComponent<engine::MeshRenderer>();
    return renderer != nullptr ? renderer->sharedMaterial() : nullptr;
}

// Built on the first call and reused afterwards. Each key equals its member's name, and a new
// setting needs its own entry here to be part of the table.
const engine::FieldTable<ToonWater>& ToonWater::Fields() {
    using W = ToonWater;
    static const auto table = engine::FieldTable<W>()
                                  .Value("FresnelTex", &W::FresnelTex)
                                  .Value("WaveTex", &W::WaveTex)
                                  .Value("CartoonTex", &W::CartoonTex)
                                  .Value("CartoonSpeed", &W::CartoonSpeed)
                                  .Value("CartoonTexScale", &W::CartoonTexScale)
                                  .Value("CartoonTexOffset", &W::CartoonTexOffset)
                                  .Value("CartoonBlendFactor", &W::CartoonBlendFactor)
                                  .Value("Tint", &W::Tint)
                                  .Value("Specular", &W::Specular)
                                  .Value("ReflCube", &W::ReflCube)
                                  .Value("Tiling", &W::Tiling)
                                  .Value("WaterSpeed1", &W::WaterSpeed1)
                                  .Value("WaterSpeed2", &W::WaterSpeed2)
                                  .Value("noise1", &W::noise1)
                                  .Value("noise2", &W::noise2)
                                  .Value("Shiness", &W::Shiness)
                                  .Value("ShinessIntensity", &W::ShinessIntensity)
                                  .Value("WaveStrength", &W::WaveStrength)
                                  .Value("WaveSpeed", &W::WaveSpeed)
                                  .Value("WaveHeight", &W::WaveHeight)
                                  .Value("WaveFrequency", &W::WaveFrequency)
                                  .Value("RefrDistort", &W::RefrDistort)
                                  .Value("RefrAmount", &W::RefrAmount)
                                  .Value("RefrCubeAmount", &W::RefrCubeAmount)
                                  .Value("EnableVertexAnim", &W::EnableVertexAnim)
                                  .Value("EnableCubemap", &W::EnableCubemap);
    return table;
}

}  // namespace Qolibs
