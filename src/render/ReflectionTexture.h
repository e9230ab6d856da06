#pragma once
// A planar mirror on a reflective renderer (floor, water, mirror). Whenever the renderer is about
// to be drawn, it renders the scene mirrored in the renderer's plane from the source camera (the
// one set, else the first camera named "[SCamera]") into a square texture, with an oblique near
// plane so nothing below the surface leaks in, and hands it to the renderer's materials that have
// "_Ref". One reflection camera per source camera, made on first use; the texture is remade when
// its size changes, under the same name. Only one reflection renders at a time in the process: a
// reflective renderer seen by the reflection camera is skipped, and the flag is cleared on every
// way out of the pass. Disabled, it destroys its texture and its reflection cameras at once.
// Main thread only.
#include <memory>
#include <utility>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Weak.h"

namespace engine {
class Camera;
class RenderTexture;
class Shader;
template <class>
class FieldTable;
}  // namespace engine

namespace Qolibs {

class ReflectionTexture final : public engine::MonoBehaviour {
public:
    enum class RefTextrueSize { none = 0, size_64, size_128, size_256, size_512, size_1024, size_2048 };
    static constexpr const char* kSourceCameraName = "[SCamera]";
    static constexpr const char* kUnlitShader = "VornekFX/Scene/UnlitDiff";

    bool m_useSkyBox = true;
    bool m_DisablePixelLights = true;
    int m_TextureSize = 256;
    float m_ClipPlaneOffset = 0.07f;
    bool m_IsFlatMirror = true;
    bool m_IsUnlitShader = false;
    bool m_NoOutLine = false;
    int m_ReflectLayers = -1;
    engine::Weak<engine::Camera> m_came;
    std::shared_ptr<engine::Shader> m_NoOutLineShaderTem;

    static const engine::FieldTable<ReflectionTexture>& Fields();

    // The reflection across the plane (nx, ny, nz, d): I − 2·n·nᵀ, translation −2·d·n.
    static engine::Matrix4x4 CalculateReflectionMatrix(const engine::Vector4& plane);
    // The projection with its near plane replaced by the camera-space clip plane.
    static engine::Matrix4x4 CalculateObliqueMatrix(const engine::Matrix4x4& projection,
                                                    const engine::Vector4& clipPlane);
    static float sgn(float a) { return a > 0 ? 1.0f : (a < 0 ? -1.0f : 0.0f); }
    // The plane through pos (lifted by the clip offset) facing normal · sideSign, in cam's space.
    engine::Vector4 CameraSpacePlane(const engine::Camera& cam, const engine::Vector3& pos,
                                     const engine::Vector3& normal, float sideSign) const;
    // 64 to 2048 for size_64 to size_2048; 128 for anything else.
    static int GetRefTextureSize(RefTextrueSize sizeType);
    void SetRefTexSize(RefTextrueSize sizeType) { m_TextureSize = GetRefTextureSize(sizeType); }
    int RefTextureSize() const { return m_TextureSize; }
    void SetRefTextureSize(int size) { m_TextureSize = size; }
    const std::shared_ptr<engine::Shader>& SceneLitNoOutLineShader() const { return m_NoOutLineShaderTem; }

    engine::Camera* CreateMirrorObjects(engine::Camera& source);
    void UpdateCameraModes(engine::Camera& src, engine::Camera* dest) const;

    const std::shared_ptr<engine::RenderTexture>& reflectionTexture() const { return m_ReflectionTexture; }
    // The reflection camera made for that source; nullptr when none lives.
    engine::Camera* ReflectionCameraFor(const engine::Camera& source) const;

protected:
    void OnWillRenderObject() override;
    void OnDisable() override;

private:
    static engine::Camera* SourceCamera(engine::Camera* set);
    void RenderReflection(engine::Camera& source);
    void SetReplacementShaders(engine::Camera& reflection) const;

    std::vector<std::pair<engine::Weak<engine::Camera>, engine::Weak<engine::Camera>>> m_ReflectionCameras;
    std::shared_ptr<engine::RenderTexture> m_ReflectionTexture;
    int m_OldReflectionTextureSize = 0;
};

}  // namespace Qolibs
