/*
 * Builds a new instancing-enabled material on each call, over a shader looked up by name.
 */
#include "gpu_instancing/BaseMaterialLibrary.h"

namespace GPUInstance::BaseMaterialLibrary {

std::shared_ptr<engine::Material> CreateDefault() {
    auto shader = engine::Shader::Find(kDefaultShader);
    // Keywords are declared only on a shader registered here; one already found is used unchanged.
    if (!shader) {
        shader = engine::Shader::RegisterNamed(kDefaultShader);
        for (const char* keyword : {"Blend1", "Blend2", "Blend4"}) shader->DeclareKeyword(keyword);
    }
    auto material = std::make_shared<engine::Material>(std::move(shader));
    material->SetEnableInstancing(true);
    return material;
}

}  // namespace GPUInstance::BaseMaterialLibrary
