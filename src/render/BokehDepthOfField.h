#pragma once
// A camera's bokeh depth of field: it owns a DOFHelper from its construction, hands it its lens
// settings and its focus target and, once its values are validated (when a template has applied
// its fields, or when added without one), initialises and enables it. Enabling, disabling and
// every pre-render step raise the lens values to their floors; the camera's image goes through
// the helper; destroying it destroys the helper's material. Main thread only.
#include "engine/render/ImageEffect.h"
#include "engine/scene/Transform.h"
#include "engine/scene/Weak.h"
#include "render/DOFHelper.h"

namespace engine {
template <class>
class FieldTable;
}  // namespace engine

namespace Qolibs {

class BokehDepthOfField final : public engine::ImageEffect {
public:
    static const engine::FieldTable<BokehDepthOfField>& Fields();

    engine::Weak<engine::Transform> pointOfFocus;
    float focusDistance = 10;
    float fNumber = 1.4f;
    bool useCameraFov = true;
    float focalLength = 0.05f;
    KernelSize kernelSize = KernelSize::Medium;

    DOFHelper& helper() { return mHelper; }
    // Forwards the settings, then Init, Enable(true) and the focus target.
    void OnValidate();

    void OnRenderImage(const std::shared_ptr<engine::RenderTexture>& source,
                       const std::shared_ptr<engine::RenderTexture>& destination) override {
        mHelper.OnRenderImage(source, destination);
    }

protected:
    void Awake() override { OnValidate(); }
    void OnEnable() override { mHelper.OnPreRender(); }
    void OnDisable() override { mHelper.OnPreRender(); }
    void OnPreRender() override;
    void OnDestroy() override { mHelper.Destroy(); }

private:
    DOFHelper mHelper;
};

}  // namespace Qolibs
