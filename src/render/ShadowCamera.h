#pragma once
// A home-made shadow map for characters, on the object that stands for the main light. Enabled,
// it sets up the object's camera (added when missing) as an orthographic depth camera of half-
// height `size` and far plane `distance` that renders `mask` with the replacement shader `shader`
// into a square depth target of `shadowTexSize`, and publishes the shading constants. Each frame
// it writes the light direction, renders the map once, publishes "_ProjectionMatrix" (bias ×
// device projection × view: world into the map's texture space) and "_ShadowTex", then re-centres
// the volume on the world origin (so a frame's map uses the previous frame's placement).
// Disabled, it switches the keyword "_SHADOW" off and releases the target. Without a shader it
// disables itself while enabling: the constants are still written, the keyword stays off and no
// map is rendered. Main thread only.
#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Weak.h"

namespace engine {
class Camera;
class Shader;
template <class>
class FieldTable;
}  // namespace engine

namespace Qolibs {

class ShadowCamera final : public engine::MonoBehaviour {
public:
    enum class TextureSize { PX_256 = 0, PX_512 = 1, PX_1024 = 2, PX_2048 = 3 };
    static constexpr const char* kShadowKeyword = "_SHADOW";

    ShadowCamera();

    engine::Color roleBrightColor{1, 1, 1, 1};
    engine::Color roleDarkColor{0, 0, 0, 1};
    float size = 5;
    float distance = 10;
    float shadowOffset = 0.0075f;
    float edgeSoft = 0.75f;
    float alpha = 0.5f;
    TextureSize shadowTexSize = TextureSize::PX_512;
    int mask = -1;
    std::shared_ptr<engine::Shader> shader;
    engine::Weak<engine::Camera> cam;

    static const engine::FieldTable<ShadowCamera>& Fields();

    void GetShadowTex(TextureSize textureSize);
    // 256, 512 or 1024 for 0, 1, 2; 2048 for anything else.
    static int GetTextureSize(TextureSize textureSize);
    void SetRoleColor(const engine::Color& bright, const engine::Color& dark);
    void SetMainLightDir();
    void SetShadowToShader();
    // Moves the object so that `pos` lies halfway along the shadow volume.
    void SetPos(const engine::Vector3& pos);
    void SetValue(float newSize, float newDistance);
    // The bias from clip space (-1 .. 1) into texture space (0 .. 1).
    static engine::Matrix4x4 GetShadowMatrix();

protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    void ReleaseTarget();

    engine::Matrix4x4 sm;
    int ProjectionMatrixID;
    int ShadowTexID;
    int LightDirID;
};

}  // namespace Qolibs
