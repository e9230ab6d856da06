#pragma once
// The default material of mesh types: the instanced shader "Instanced/instancemeshdefault" with
// instancing enabled. The shader is content outside the library; this registers a stand-in by
// that name, with its skin-weight keywords "Blend1", "Blend2" and "Blend4", when none is
// registered, so the material always has its shader. Main thread (the shader registry and
// materials are main-thread data).
#include <memory>

#include "engine/render/Material.h"

namespace GPUInstance::BaseMaterialLibrary {

inline constexpr const char* kDefaultShader = "Instanced/instancemeshdefault";

std::shared_ptr<engine::Material> CreateDefault();

}  // namespace GPUInstance::BaseMaterialLibrary
