/*
 * Renders a depth map from the light's point of view and publishes it for shaders to sample.
 * OnEnable prepares the camera, the target and the constants; Update then writes the light
 * direction, renders, publishes and re-centres, in that order. The camera handle `cam` is shared
 * by nearly every step, and the methods that need it do nothing while it is empty. SetValue and
 * GetShadowTex store their settings first, so these survive until the next enable.
 */
#include "render/ShadowCamera.h"

#include "engine/assets/FieldTable.h"
#include "engine/assets/TemplateAssets.h"
#include "engine/math/Vector4.h"
#include "engine/render/Camera.h"
#include "engine/render/GL.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Qolibs {

// The properties written every frame get their ids here, so Update does no lookup by name.
ShadowCamera::ShadowCamera()
    : ProjectionMatrixID(engine::Shader::PropertyToID("_ProjectionMatrix")),
      ShadowTexID(engine::Shader::PropertyToID("_ShadowTex")),
      LightDirID(engine::Shader::PropertyToID("_LightDir")) {}

// Each axis is halved and then shifted by 0.5, so -1 becomes 0, 0 becomes 0.5 and 1 stays 1. The
// first index of `m` is the column, which puts the shift in column 3.
engine::Matrix4x4 ShadowCamera::GetShadowMatrix() {
    engine::Matrix4x4 bias;
    for (int axis = 0; axis < 3; ++axis) {
        bias.m[axis][axis] = 0.5f;
        bias.m[3][axis] = 0.5f;
    }
    return bias;
}

int ShadowCamera::GetTextureSize(TextureSize textureSize) {
    switch (textureSize) {
        case TextureSize::PX_256:
            return 256;
        case TextureSize::PX_512:
            return 512;
        case TextureSize::PX_1024:
            return 1024;
        default:
            return 2048;
    }
}

void ShadowCamera::OnEnable() {
    engine::Camera* camera = gameObject()->GetComponent<engine::Camera>();
    if (camera == nullptr) camera = gameObject()->AddComponent<engine::Camera>();
    // Must be set before GetShadowTex, which returns without creating a target when `cam` is
    // empty.
    cam = camera;
    camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
    camera->SetBackgroundColor({0, 0, 0, 1});
    camera->SetCullingMask(mask);
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(size);
    camera->SetNearClipPlane(0);
    camera->SetFarClipPlane(distance);
    camera->SetAllowHDR(false);
    // The camera component stays off; the map is drawn by the explicit Render call in
    // SetShadowToShader.
    camera->SetEnabled(false);
    sm = GetShadowMatrix();
    GetShadowTex(shadowTexSize);
    if (engine::IsAlive(shader)) {
        camera->SetReplacementShader(shader, "RenderType");
        engine::Shader::EnableKeyword(kShadowKeyword);
    } else {
        // No map can be rendered; the constants below are still published, the keyword stays off.
        SetEnabled(false);
    }
    // Two settings share one vector: x is the offset, y the edge softness, and z and w are 0.
    engine::Graphics::SetGlobalVector("_ShadowValue", engine::Vector4(shadowOffset, edgeSoft, 0, 0));
    engine::Shader::SetGlobalFloat("_ShadowAlpha", alpha);
    SetRoleColor(roleBrightColor, roleDarkColor);
    SetMainLightDir();
}

void ShadowCamera::OnDisable() {
    // The keyword goes off before the target is destroyed, so shaders are switched away from the
    // map first.
    engine::Shader::DisableKeyword(kShadowKeyword);
    ReleaseTarget();
}

void ShadowCamera::ReleaseTarget() {
    engine::Camera* camera = cam.get();
    if (camera == nullptr) return;
    if (const auto& target = camera->targetTexture()) target->Destroy();
}

void ShadowCamera::GetShadowTex(TextureSize textureSize) {
    shadowTexSize = textureSize;
    engine::Camera* camera = cam.get();
    if (camera == nullptr) return;
    // The old target is destroyed before its replacement is attached. PX_512 then gives a 512 by
    // 512 depth texture.
    ReleaseTarget();
    const int side = GetTextureSize(textureSize);
    camera->SetTargetTexture(
        std::make_shared<engine::RenderTexture>(side, side, 24, engine::RenderTextureFormat::Depth));
}

// Publishes without storing: the colour fields keep their values, and the next OnEnable writes
// those again.
void ShadowCamera::SetRoleColor(const engine::Color& bright, const engine::Color& dark) {
    engine::Shader::SetGlobalColor("_RoleBright", bright);
    engine::Shader::SetGlobalColor("_RoleDark", dark);
}

void ShadowCamera::SetMainLightDir() {
    // The object's backward axis, pointing towards the light. With no rotation this is (0, 0, -1);
    // w is 0 because it is a direction.
    const engine::Vector3 back = transform().rotation() * engine::Vector3(0, 0, -1);
    engine::Graphics::SetGlobalVector(LightDirID, engine::Vector4(back.x, back.y, back.z, 0));
}

void ShadowCamera::Update() {
    SetMainLightDir();
    SetShadowToShader();
    // Comes last, so the map and its matrix are taken from the same placement. Moving the object
    // between them would shift the shadows against the scene.
    SetPos({0, 0, 0});
}

void ShadowCamera::SetShadowToShader() {
    engine::Camera* camera = cam.get();
    if (!engine::IsAlive(shader) || camera == nullptr) return;
    camera->Render();
    const engine::Matrix4x4 projection = engine::GL::GetGPUProjectionMatrix(camera->projectionMatrix(), false);
    // Applied right to left: world to view, view to clip, then clip to texture space. Another
    // order gives wrong lookups.
    engine::Shader::SetGlobalMatrix(ProjectionMatrixID, sm * projection * camera->worldToCameraMatrix());
    engine::Shader::SetGlobalTexture(ShadowTexID, camera->targetTexture());
}

void ShadowCamera::SetPos(const engine::Vector3& pos) {
    engine::Camera* camera = cam.get();
    if (camera == nullptr) return;
    // With a far plane of 10, `pos` at the origin and forward (0, 0, 1), the object goes to (0, 0,
    // -5). As the near plane is 0, the volume reaches equally far on both sides of `pos`.
    transform().SetPosition(pos - transform().forward() * (camera->farClipPlane() / 2));
}

// Takes effect on a live camera at once; SetPos reads the far plane from it, so the next Update
// centres the volume with the new distance.
void ShadowCamera::SetValue(float newSize, float newDistance) {
    size = newSize;
    distance = newDistance;
    if (engine::Camera* camera = cam.get()) {
        camera->SetOrthographicSize(size);
        camera->SetFarClipPlane(distance);
    }
}

const engine::FieldTable<ShadowCamera>& ShadowCamera::Fields() {
    using S = ShadowCamera;
    static const auto table = engine::FieldTable<S>()
                                  .Value("roleBrightColor", &S::roleBrightColor)
                                  .Value("roleDarkColor", &S::roleDarkColor)
                                  .Value("size", &S::size)
                                  .Value("distance", &S::distance)
                                  .Value("shadowOffset", &S::shadowOffset)
                                  .Value("edgeSoft", &S::edgeSoft)
                                  .Value("alpha", &S::alpha)
                                  .Value("shadowTexSize", &S::shadowTexSize)
                                  .Value("mask", &S::mask)
                                  .Value("shader", &S::shader)
                                  .Reference("cam", &S::cam);
    return table;
}

}  // namespace Qolibs
