#pragma once
// A bokeh depth of field for one camera, driven by the component that owns it: a thin-lens model
// (focus on a target or at a distance, f-number, focal length from the camera's field of view or
// set) gives the circle-of-confusion constants, and four passes of "Hidden/Orvik/Bokeh" blur the
// image at half size in half-float targets. Without Init, or where the shader or half-float
// targets are unsupported, it has no material and copies the image through. Main thread only.
#include <memory>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/scene/Transform.h"
#include "engine/scene/Weak.h"
#include "render/KernelSize.h"

namespace Qolibs {

class DOFHelper final {
public:
    static constexpr const char* kShader = "Hidden/Orvik/Bokeh";
    static constexpr float kFilmHeight = 0.024f;
    static constexpr int kPassPrefilter = 0;
    static constexpr int kPassBokeh = 1;
    static constexpr int kPassPostfilter = 5;
    static constexpr int kPassComposite = 6;

    engine::Weak<engine::Transform> _pointOfFocus;
    float _focusDistance = 10;
    float _fNumber = 1.4f;
    bool _useCameraFov = true;
    float _focalLength = 0.05f;
    KernelSize _kernelSize = KernelSize::Medium;
    // Not used.
    std::shared_ptr<engine::Shader> _shader;
    std::shared_ptr<engine::Material> _material;
    bool enabled = false;
    engine::Weak<engine::Camera> targetCamera;
    std::shared_ptr<engine::Shader> shader;

    // The set camera, else the engine's main camera.
    engine::Camera* TargetCamera() const;
    void SetTargetCamera(engine::Camera* camera) { targetCamera = camera; }
    void SetTarget(engine::Transform* target) { _pointOfFocus = target; }

    // Enabled only once a material exists.
    void Enable(bool isEnable) { enabled = isEnable && _material != nullptr; }
    bool IsDofActive() const;
    // Metres along the camera's forward axis to the focus target, else the set distance.
    float CalculateFocusDistance() const;
    // 0 without a camera; from the vertical field of view when asked to, else the set length.
    float CalculateFocalLength() const;
    float CalculateMaxCoCRadius(int screenHeight) const;
    void SetUpShaderParameters(const engine::RenderTexture& source);

    // Finds the shader when unset and makes the material, disabled, once; nothing while the shader
    // is missing or unsupported or half-float targets are.
    void Init();
    void Destroy();
    // Raises the focus distance and f-number to 0.01 at least.
    void OnPreRender();
    void OnRenderImage(const std::shared_ptr<engine::RenderTexture>& source,
                       const std::shared_ptr<engine::RenderTexture>& destination);
};

}  // namespace Qolibs
