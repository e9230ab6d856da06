#pragma once
// The readers of the kinds rendering owns: textures, sprites (which take their texture from the
// same bundle), materials, shaders (registered for Shader::Find as they load) and meshes. Main
// thread, at start-up.
namespace engine {

void RegisterRenderAssetReaders();

}  // namespace engine
