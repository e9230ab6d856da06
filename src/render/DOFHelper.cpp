/*
 * Turns camera and lens settings into shader constants and runs the blur passes over each frame.
 * Init has to come before Enable, since Enable stays off without a material. OnPreRender clamps
 * the lens settings, then OnRenderImage computes the constants and passes the image back and forth
 * between two half-size targets before the composite. After Destroy, frames are copied through
 * until Init and Enable have run again.
 */
#include "render/DOFHelper.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/Graphics.h"
#include "engine/runtime/SystemInfo.h"
#include "engine/scene/GameObject.h"
#include "render/LensCoefficient.h"

namespace Qolibs {

engine::Camera* DOFHelper::TargetCamera() const {
    engine::Camera* camera = targetCamera.get();
    return camera != nullptr ? camera : engine::Camera::main();
}

bool DOFHelper::IsDofActive() const {
    return _material != nullptr && enabled && shader != nullptr && shader->isSupported();
}

// The dot product with the forward axis measures depth, not straight-line distance: a target 10
// ahead and 3 to the side gives 10. One behind the camera gives a negative value, which
// SetUpShaderParameters raises to the focal length.
float DOFHelper::CalculateFocusDistance() const {
    engine::Transform* target = _pointOfFocus.get();
    engine::Camera* camera = TargetCamera();
    if (target == nullptr || camera == nullptr) return _focusDistance;
    const engine::Transform& view = camera->transform();
    return engine::Vector3::Dot(target->position() - view.position(), view.forward());
}

float DOFHelper::CalculateFocalLength() const {
    engine::Camera* camera = TargetCamera();
    if (camera == nullptr) return 0;
    if (!_useCameraFov) return _focalLength;
    const float halfFov = camera->fieldOfView() * std::numbers::pi_v<float> / 180 / 2;
    // Half the film height over the tangent of half the angle: 60 degrees gives 0.012 / 0.577,
    // about 0.0208.
    return kFilmHeight / 2 / std::tan(halfFov);
}

float DOFHelper::CalculateMaxCoCRadius(int screenHeight) const {
    const int kernel = static_cast<int>(_kernelSize);
    // Kernel value 1 at height 1080 gives 10 / 1080, about 0.0093; at height 120 the result,
    // 0.083, is cut to 0.05.
    return std::min(static_cast<float>(kernel * 4 + 6) / static_cast<float>(std::max(screenHeight, 1)), 0.05f);
}

// Dereferences _material unchecked, so callers must have ruled out null, as OnRenderImage does.
void DOFHelper::SetUpShaderParameters(const engine::RenderTexture& source) {
    const float focal = CalculateFocalLength();
    const float focus = std::max(CalculateFocusDistance(), focal);
    const float maxCoC = CalculateMaxCoCRadius(source.height());
    _material->SetFloat("_Distance", focus);
    _material->SetFloat("_LensCoeff", LensCoefficient(focal, focus, _fNumber));
    _material->SetFloat("_MaxCoC", maxCoC);
    _material->SetFloat("_RcpMaxCoC", 1 / maxCoC);
    _material->SetFloat("_RcpAspect",
                        static_cast<float>(source.height()) / static_cast<float>(std::max(source.width(), 1)));
}

void DOFHelper::Init() {
    if (shader == nullptr) shader = engine::Shader::Find(kShader);
    // An existing material ends the call here, so a repeated Init leaves enabled as it was.
    if (_material != nullptr || shader == nullptr || !shader->isSupported() ||
        !engine::SystemInfo::SupportsRenderTextureFormat(engine::RenderTextureFormat::ARGBHalf)) {
        return;
    }
    _material = std::make_shared<engine::Material>(shader);
    enabled = false;
}

void DOFHelper::Destroy() {
    if (_material != nullptr) _material->Destroy();
    _material = nullptr;
    enabled = false;
}

void DOFHelper::OnPreRender() {
    _focusDistance = std::max(_focusDistance, 0.01f);
    _fNumber = std::max(_fNumber, 0.01f);
}

void DOFHelper::OnRenderImage(const std::shared_ptr<engine::RenderTexture>& source,
                              const std::shared_ptr<engine::RenderTexture>& destination) {
    using engine::FilterMode;
    using engine::RenderTexture;
    if (_material == nullptr || !enabled) {
        engine::Graphics::Blit(source, destination);
        return;
    }
    SetUpShaderParameters(*source);
    const int width = std::max(source->width() / 2, 1);
    const int height = std::max(source->height() / 2, 1);
    const auto first = RenderTexture::GetTemporary(width, height, 0, engine::RenderTextureFormat::ARGBHalf);
    const auto second = RenderTexture::GetTemporary(width, height, 0, engine::RenderTextureFormat::ARGBHalf);
    source->SetFilterMode(FilterMode::Point);
    engine::Graphics::Blit(source, first, _material, kPassPrefilter);
    first->SetFilterMode(FilterMode::Bilinear);
    // The kernel value is an offset into the bokeh passes: 2 selects pass 3.
    engine::Graphics::Blit(first, second, _material, kPassBokeh + static_cast<int>(_kernelSize));
    second->SetFilterMode(FilterMode::Bilinear);
    // The bokeh result is in second by now, so first can be overwritten.
    engine::Graphics::Blit(second, first, _material, kPassPostfilter);
    _material->SetTexture("_BlurTex", first);
    engine::Graphics::Blit(source, destination, _material, kPassComposite);
    // The composite pass samples first through _BlurTex, so the targets are released only after
    // it.
    RenderTexture::ReleaseTemporary(first);
    RenderTexture::ReleaseTemporary(second);
}

}  // namespace Qolibs
