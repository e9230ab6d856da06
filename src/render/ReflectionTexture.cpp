/*
 * Draws the scene a second time from a mirrored camera just before a reflective renderer is drawn,
 * and gives the picture to that renderer's materials. Each pass starts in OnWillRenderObject,
 * which picks the source camera and takes the process-wide flag. RenderReflection then fetches the
 * texture and the camera, copies the source's settings, builds the mirrored view and the clipped
 * projection, renders, and puts the global render state back. Textures and cameras are made on
 * demand and last until OnDisable, so a later pass simply builds them again.
 */
#include "render/ReflectionTexture.h"

#include <cmath>
#include <string>

#include <glm/glm.hpp>

#include "engine/assets/FieldTable.h"
#include "engine/assets/TemplateAssets.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Skybox.h"
#include "engine/runtime/Switches.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Qolibs {
namespace {
// Shared by every reflective renderer of the process: a reflection is being rendered.
bool s_InsideRendering = false;

// Sets the flag for one pass and clears it on every way out, a throw included.
class InsideRendering {
public:
    InsideRendering() { s_InsideRendering = true; }
    ~InsideRendering() { s_InsideRendering = false; }
    // A copy's destructor would clear the flag while the first guard's pass is still running.
    InsideRendering(const InsideRendering&) = delete;
    InsideRendering& operator=(const InsideRendering&) = delete;
};

// Vectors shorter than 0.00001 become zero, which avoids dividing by a length close to nothing.
engine::Vector3 NormalizedOrZero(const engine::Vector3& v) {
    return v.magnitude() < 0.00001f ? engine::Vector3(0, 0, 0) : v / v.magnitude();
}
}  // namespace

// The normal must have unit length, or the result scales as well as mirrors. For the plane y = 2,
// given as (0, 1, 0, -2), the y row becomes -1 with translation 4, so a point at height 5 lands at
// -5 + 4 = -1.
engine::Matrix4x4 ReflectionTexture::CalculateReflectionMatrix(const engine::Vector4& plane) {
    const float n[3] = {plane.x, plane.y, plane.z};
    engine::Matrix4x4 r;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // The matrix is indexed column first, so the row is the second index. The loops write
            // only the top three rows; the bottom one stays as the default matrix has it.
            r.m[column][row] = (row == column ? 1.0f : 0.0f) - 2 * n[row] * n[column];
        }
        r.m[3][row] = -2 * plane.w * n[row];
    }
    return r;
}

engine::Matrix4x4 ReflectionTexture::CalculateObliqueMatrix(const engine::Matrix4x4& projection,
                                                            const engine::Vector4& clipPlane) {
    const glm::vec4 c = clipPlane.glm();
    // This is the camera-space corner of the view volume's far side that lies furthest along the
    // clip plane's normal. Scaling the plane by it makes the new far plane pass through that
    // corner, which keeps the depth range as tight as the tilted near plane allows.
    const glm::vec4 q = glm::inverse(projection.m) * glm::vec4(sgn(c.x), sgn(c.y), 1, 1);
    const glm::vec4 scaled = c * (2.0f / glm::dot(c, q));
    engine::Matrix4x4 oblique = projection;
    // Only the third row changes. The near plane of a -1 to 1 depth range is the third row plus
    // the fourth, so storing the scaled plane minus the fourth row makes that sum equal the clip
    // plane. The far plane tilts with it, so depth values differ from those of the source camera.
    for (int column = 0; column < 4; ++column) oblique.m[column][2] = scaled[column] - projection.m[column][3];
    return oblique;
}

engine::Vector4 ReflectionTexture::CameraSpacePlane(const engine::Camera& cam, const engine::Vector3& pos,
                                                    const engine::Vector3& normal, float sideSign) const {
    const engine::Matrix4x4 view = cam.worldToCameraMatrix();
    const engine::Vector3 p = view.MultiplyPoint(pos + normal * m_ClipPlaneOffset);
    // The normal is a direction and goes through the view matrix without translation, while the
    // point above needs the full transform. The fourth component is minus their dot product, so
    // points on the side the normal faces give a positive value.
    const engine::Vector3 n = NormalizedOrZero(view.MultiplyVector(normal)) * sideSign;
    return {n.x, n.y, n.z, -engine::Vector3::Dot(p, n)};
}

int ReflectionTexture::GetRefTextureSize(RefTextrueSize sizeType) {
    switch (sizeType) {
        case RefTextrueSize::size_64:
            return 64;
        case RefTextrueSize::size_128:
            return 128;
        case RefTextrueSize::size_256:
            return 256;
        case RefTextrueSize::size_512:
            return 512;
        case RefTextrueSize::size_1024:
            return 1024;
        case RefTextrueSize::size_2048:
            return 2048;
        default:
            return 128;
    }
}

// A camera found by name is not stored in m_came, so while that is empty the list is searched
// again on each call. With no match the caller skips the reflection.
engine::Camera* ReflectionTexture::SourceCamera(engine::Camera* set) {
    if (set != nullptr) return set;
    for (engine::Camera* camera : engine::Camera::allCameras()) {
        if (camera->gameObject()->name() == kSourceCameraName) return camera;
    }
    return nullptr;
}

engine::Camera* ReflectionTexture::ReflectionCameraFor(const engine::Camera& source) const {
    for (const auto& [src, reflection] : m_ReflectionCameras) {
        // A pair whose reflection camera has been destroyed gives nullptr here, which makes
        // CreateMirrorObjects replace it.
        if (src.get() == &source) return reflection.get();
    }
    return nullptr;
}

void ReflectionTexture::OnWillRenderObject() {
    const auto* renderer = gameObject()->GetComponent<engine::Renderer>();
    if (!enabled() || renderer == nullptr || !renderer->enabled() || renderer->sharedMaterial() == nullptr) return;
    engine::Camera* source = SourceCamera(m_came.get());
    if (source == nullptr) return;
    // The source is switched to perspective for good, not just for this pass, and before the flag
    // is tested, so it happens on nested calls too.
    source->SetOrthographic(false);
    // Rendering the reflection camera can draw reflective renderers, this one included, and lead
    // back here. Returning now stops the recursion.
    if (s_InsideRendering) return;
    const InsideRendering inside;
    RenderReflection(*source);
}

void ReflectionTexture::RenderReflection(engine::Camera& source) {
    engine::Camera* reflection = CreateMirrorObjects(source);
    const engine::Vector3 pos = transform().position();
    // A flat mirror reflects about its own up axis. Otherwise the normal runs from the source
    // camera towards this object, so the plane turns as the camera moves.
    const engine::Vector3 normal =
        m_IsFlatMirror ? transform().up() : NormalizedOrZero(pos - source.transform().position());
    // The offset shifts the plane along its normal. With an upward normal, height 2 and offset
    // 0.07, d is -2.07, so the mirror lies at 2.07 and a camera at height 5 is reflected to -0.86.
    const float d = -engine::Vector3::Dot(normal, pos) - m_ClipPlaneOffset;

    // The light count is global to the engine, so the old value is kept here and restored at the
    // end of the pass.
    const int pixelLights = engine::QualitySettings::pixelLightCount();
    if (m_DisablePixelLights) engine::QualitySettings::SetPixelLightCount(0);
    UpdateCameraModes(source, reflection);

    const engine::Matrix4x4 r = CalculateReflectionMatrix({normal.x, normal.y, normal.z, d});
    const engine::Vector3 sourcePosition = source.transform().position();
    const engine::Vector3 reflected = r.MultiplyPoint(sourcePosition);
    // World points are mirrored first and then seen through the source's view. This must come
    // before CameraSpacePlane, which reads the view matrix back from the reflection camera.
    reflection->SetWorldToCameraMatrix(source.worldToCameraMatrix() * r);
    const engine::Vector4 clip = CameraSpacePlane(*reflection, pos, normal, 1.0f);
    reflection->SetProjectionMatrix(CalculateObliqueMatrix(source.projectionMatrix(), clip));
    // Layer 4 is left out whatever m_ReflectLayers says; the default of -1 therefore means every
    // layer but that one.
    reflection->SetCullingMask(m_ReflectLayers & ~(1 << 4));
    reflection->SetTargetTexture(m_ReflectionTexture);
    SetReplacementShaders(*reflection);

    // Mirroring reverses the winding of triangles, so without this the front faces would be
    // culled. The switch is global and has to be turned back before anything else is drawn.
    engine::Graphics::SetInvertCulling(true);
    const engine::Vector3 euler = source.transform().eulerAngles();
    reflection->transform().SetPosition(reflected);
    reflection->transform().SetEulerAngles({0, euler.y, euler.z});
    reflection->Render();
    reflection->transform().SetPosition(sourcePosition);
    engine::Graphics::SetInvertCulling(false);

    for (const auto& material : gameObject()->GetComponent<engine::Renderer>()->sharedMaterials()) {
        if (material != nullptr && material->HasProperty("_Ref")) material->SetTexture("_Ref", m_ReflectionTexture);
    }
    if (m_DisablePixelLights) engine::QualitySettings::SetPixelLightCount(pixelLights);
}

void ReflectionTexture::SetReplacementShaders(engine::Camera& reflection) const {
    // The unlit option wins over the no-outline one.
    if (m_IsUnlitShader) {
        reflection.SetReplacementShader(engine::Shader::Find(kUnlitShader), "");
    } else if (m_NoOutLine) {
        reflection.SetReplacementShader(m_NoOutLineShaderTem, "OutLineMarkerLayer");
    } else {
        // The choice is made anew in each pass, so turning both options off also removes a
        // replacement set earlier.
        reflection.ResetReplacementShader();
    }
}

engine::Camera* ReflectionTexture::CreateMirrorObjects(engine::Camera& source) {
    // The remembered size starts at 0 and follows m_TextureSize, so a change from 256 to 512 takes
    // effect in the next pass. The old texture is destroyed first, as other holders of the pointer
    // may remain.
    if (!engine::IsAlive(m_ReflectionTexture) || m_OldReflectionTextureSize != m_TextureSize) {
        if (m_ReflectionTexture != nullptr) m_ReflectionTexture->Destroy();
        m_ReflectionTexture = std::make_shared<engine::RenderTexture>(m_TextureSize, m_TextureSize, 16);
        m_ReflectionTexture->SetName(std::string("__MirrorReflection").append(std::to_string(GetInstanceID())));
        m_ReflectionTexture->SetIsPowerOfTwo(true);
        m_ReflectionTexture->SetHideFlags(engine::HideFlags::DontSave);
        m_OldReflectionTextureSize = m_TextureSize;
    }
    if (engine::Camera* existing = ReflectionCameraFor(source)) return existing;
    // Drops a pair for this source whose reflection camera is gone, so that the new one below does
    // not sit behind a dead entry.
    std::erase_if(m_ReflectionCameras, [&source](const auto& entry) { return entry.first.get() == &source; });
    auto* go = engine::GameObject::Create(std::string("Mirror Refl Camera id")
                                              .append(std::to_string(GetInstanceID()))
                                              .append(" for ")
                                              .append(std::to_string(source.GetInstanceID())));
    auto* reflection = go->AddComponent<engine::Camera>();
    go->AddComponent<engine::Skybox>();
    go->SetHideFlags(engine::HideFlags::HideAndDontSave);
    // Disabled, the camera draws only when RenderReflection calls Render on it.
    reflection->SetEnabled(false);
    go->transform().SetPosition(transform().position());
    go->transform().SetRotation(transform().rotation());
    go->AddComponent<engine::FlareLayer>();
    m_ReflectionCameras.emplace_back(&source, reflection);
    return reflection;
}

void ReflectionTexture::UpdateCameraModes(engine::Camera& src, engine::Camera* dest) const {
    if (dest == nullptr) return;
    dest->SetClearFlags(src.clearFlags());
    dest->SetBackgroundColor(src.backgroundColor());
    if (!m_useSkyBox) src.SetClearFlags(engine::CameraClearFlags::SolidColor);
    // Never entered with m_useSkyBox off, because the line above has just changed the source's
    // flags. A source without a skybox material of its own gets the copy's skybox component
    // disabled.
    if (src.clearFlags() == engine::CameraClearFlags::Skybox) {
        auto* sky = dest->gameObject()->GetComponent<engine::Skybox>();
        const auto* sourceSky = src.gameObject()->GetComponent<engine::Skybox>();
        if (sky != nullptr) {
            if (sourceSky != nullptr && sourceSky->material() != nullptr) {
                sky->SetEnabled(true);
                sky->SetMaterial(sourceSky->material());
            } else {
                sky->SetEnabled(false);
            }
        }
    }
    dest->SetFarClipPlane(src.farClipPlane());
    dest->SetNearClipPlane(src.nearClipPlane());
    dest->SetOrthographic(src.orthographic());
    dest->SetFieldOfView(src.fieldOfView());
    dest->SetAspect(src.aspect());
    dest->SetOrthographicSize(src.orthographicSize());
    dest->SetRenderingPath(src.renderingPath());
}

void ReflectionTexture::OnDisable() {
    if (m_ReflectionTexture != nullptr) {
        m_ReflectionTexture->Destroy();
        // The null pointer makes the next pass create a new texture.
        m_ReflectionTexture = nullptr;
    }
    for (const auto& [source, reflection] : m_ReflectionCameras) {
        // The whole object goes, since it was created for the camera and carries its skybox and
        // flare layer too. The list holds weak references, so a camera already destroyed elsewhere
        // is passed over.
        if (engine::Camera* camera = reflection.get()) engine::Object::DestroyImmediate(camera->gameObject());
    }
    m_ReflectionCameras.clear();
}

const engine::FieldTable<ReflectionTexture>& ReflectionTexture::Fields() {
    using R = ReflectionTexture;
    // Only settings are listed; the texture, its remembered size and the reflection cameras are
    // run-time state and stay out.
    static const auto table = engine::FieldTable<R>()
                                  .Value("m_useSkyBox", &R::m_useSkyBox)
                                  .Value("m_DisablePixelLights", &R::m_DisablePixelLights)
                                  .Value("m_TextureSize", &R::m_TextureSize)
                                  .Value("m_ClipPlaneOffset", &R::m_ClipPlaneOffset)
                                  .Value("m_IsFlatMirror", &R::m_IsFlatMirror)
                                  .Value("m_IsUnlitShader", &R::m_IsUnlitShader)
                                  .Value("m_NoOutLine", &R::m_NoOutLine)
                                  .Value("m_ReflectLayers", &R::m_ReflectLayers)
                                  .Reference("m_came", &R::m_came)
                                  .Value("m_NoOutLineShaderTem", &R::m_NoOutLineShaderTem);
    return table;
}

}  // namespace Qolibs
