#pragma once
// The GLSL 4.50 programs the offscreen render draws a material with, found by the name of the
// material's shader. Sources come without their #version line: the render puts "#version 450 core"
// and one "#define KEYWORD 1" per keyword the material enables before each, so one source serves
// every keyword variant. What a program may read:
// - vertex attributes: 0 position (vec3), 1 texture coordinate (vec2), 2 bone indices (ivec4),
//   3 bone weights (vec4), from the mesh (zeros where the mesh has none);
// - "qo_MatrixVP", the camera's projection x world-to-camera matrix;
// - each int or float uniform named as one of the material's float properties (ints are floats
//   there), else as one of the global shader floats;
// - each storage block named as one of the material's buffers;
// - "_MainTex", the material's main texture (opaque white without one).
// A later registration of a name replaces the earlier. Main thread only.
#include <optional>
#include <string>

namespace engine::gl {

struct RenderProgramSources {
    std::string vertex;
    std::string fragment;
};

void RegisterRenderProgram(const std::string& shaderName, RenderProgramSources sources);
// Nothing for a name never registered.
std::optional<RenderProgramSources> FindRenderProgram(const std::string& shaderName);

}  // namespace engine::gl
