/*
 * Publishes the component's fields as global shader values. Property names are turned into ids
 * once, in SenceShaderKey::Ids, and AllSet pairs each id with its field. The values are global, so
 * the latest write wins, whichever component made it. A field changed directly reaches the shaders
 * at the next AllSet.
 */
#include "render/SenceShaderKeyManager.h"

#include "engine/assets/FieldTable.h"
#include "engine/math/Vector4.h"
#include "engine/render/Graphics.h"
#include "engine/render/Shader.h"

namespace Qolibs {
namespace {
// A w of 0 marks a direction, which a translation leaves unchanged: (0, 1, 0) goes out as (0, 1,
// 0, 0).
engine::Vector4 Direction(const engine::Vector3& v) { return {v.x, v.y, v.z, 0}; }
}  // namespace

const SenceShaderKey& SenceShaderKey::Ids() {
    // The lambda fills a local copy and the static is initialised from it once, so no caller sees
    // the -1 defaults. The strings must match the shaders' property names letter for letter,
    // unusual spellings included.
    static const SenceShaderKey ids = [] {
        using engine::Shader;
        SenceShaderKey filled;
        filled.GlobalDark = Shader::PropertyToID("_GlobalDark");
        filled.LightmapPowForMobile = Shader::PropertyToID("_LightmapPowForMobile");
        filled.GlobalWaterLightDir = Shader::PropertyToID("_GlobalWaterLightDir");
        filled.GlobalSecendLightDirct = Shader::PropertyToID("_GlobalSecendLightDirct");
        filled.GlobalSecendLightColor = Shader::PropertyToID("_GlobalSecendLightColor");
        filled.GlobalSecendLightRange = Shader::PropertyToID("_GlobalSecendLightRange");
        filled.GlobalSecendLightPower = Shader::PropertyToID("_GlobalSecendLightPower");
        return filled;
    }();
    return ids;
}

// Can be repeated freely: it reads the fields and changes none, so running at both enable and
// start gives the same result.
void SenceShaderKeyManager::AllSet() {
    using engine::Shader;
    const SenceShaderKey& ids = SenceShaderKey::Ids();
    Shader::SetGlobalColor(ids.GlobalDark, GlobalDark);
    Shader::SetGlobalFloat(ids.LightmapPowForMobile, LightmapPowForMobile);
    engine::Graphics::SetGlobalVector(ids.GlobalWaterLightDir, Direction(GlobalWaterLightDir));
    engine::Graphics::SetGlobalVector(ids.GlobalSecendLightDirct, Direction(GlobalSecendLightDirct));
    Shader::SetGlobalColor(ids.GlobalSecendLightColor, GlobalSecendLightColor);
    Shader::SetGlobalFloat(ids.GlobalSecendLightRange, GlobalSecendLightRange);
    Shader::SetGlobalFloat(ids.GlobalSecendLightPower, GlobalSecendLightPower);
}

void SenceShaderKeyManager::SetGlobalDart(const engine::Color& setcolor) {
    // Stored before it is written, so a later AllSet, for instance on re-enabling, publishes this
    // colour and not the earlier one.
    GlobalDark = setcolor;
    engine::Shader::SetGlobalColor(SenceShaderKey::Ids().GlobalDark, GlobalDark);
}

// The table is built on the first call and then reused. Its keys carry a leading underscore that
// the members lack.
const engine::FieldTable<SenceShaderKeyManager>& SenceShaderKeyManager::Fields() {
    using S = SenceShaderKeyManager;
    static const auto table = engine::FieldTable<S>()
                                  .Value("_GlobalDark", &S::GlobalDark)
                                  .Value("_LightmapPowForMobile", &S::LightmapPowForMobile)
                                  .Value("_GlobalWaterLightDir", &S::GlobalWaterLightDir)
                                  .Value("_GlobalSecendLightDirct", &S::GlobalSecendLightDirct)
                                  .Value("_GlobalSecendLightColor", &S::GlobalSecendLightColor)
                                  .Value("_GlobalSecendLightRange", &S::GlobalSecendLightRange)
                                  .Value("_GlobalSecendLightPower", &S::GlobalSecendLightPower);
    return table;
}

}  // namespace Qolibs
